// Reading a feed with libical into EventFeed::Content.
#include "events/EventFeedContent.h"
#include "model/SystemLog.h"

#include <QHash>
#include <QTimeZone>
#include <algorithm>

namespace tembrel {

namespace {

constexpr qint64 msecsPerDay = 86'400'000;
// Counted in UTF-16 units; the ellipsis that marks a cut comes on top of it.
constexpr int maxTextLength = 500;
// Every instance that starts up to a duration before a range is a candidate for it, so a series
// whose instances last for centuries would be walked from its start for every month asked for.
constexpr qint64 maxSeriesDuration = 366 * msecsPerDay;

// Takes one UTF-16 unit at a time, which is enough because the ranges lie below the surrogates.
// Besides the C0 and C1 controls it holds the direction marks, embeddings, overrides and isolates,
// and the line and paragraph separators.
bool isInvisibleControl(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x200e || c == 0x200f ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029;
}

// Titles and places reach the panel and the terminal: one line, no control characters (they could
// move the cursor or reverse the text), and a sane length.
QString cleanText(const char* utf8) {
    if (!utf8)
        return {};
    QString text = QString::fromUtf8(utf8);
    for (QChar& c : text) {
        // A space rather than nothing, so that words parted by a line break stay apart: "Room
        // 1\r\nFloor 2" becomes "Room 1 Floor 2" once simplified() has folded the run of spaces.
        // Folding first would leave doubled spaces behind.
        if (isInvisibleControl(c.unicode()))
            c = u' ';
    }
    text = text.simplified();
    if (text.size() > maxTextLength)
        text = text.left(maxTextLength).trimmed() + u'…';
    return text;
}

QUrl webAddress(const char* text) {
    const QUrl url(QString::fromUtf8(text ? text : ""), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty()
               ? url
               : QUrl();
}

// Where a time named by TZID lies: the calendar's own VTIMEZONE, else the zone database under
// that name (IANA, or a Windows name as Outlook writes them). Unknown names read as floating.
class ZoneResolver {
public:
    // The calendar is borrowed and must outlive the resolver. One resolver serves one calendar,
    // since two calendars of a feed may define the same TZID differently.
    explicit ZoneResolver(icalcomponent* calendar) : m_calendar(calendar) {}

    icaltimetype resolve(icalproperty* property, icaltimetype time) {
        if (time.is_date || icaltime_is_utc(time))
            return time;
        icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
        if (!tzid || !icalparameter_get_tzid(tzid))
            return time;
        // Attaches the zone without moving the clock reading: 09:00 stays 09:00 and keyOf does the
        // conversion later. A null zone leaves the time floating, and baseOf then reads it as wall
        // time.
        time.zone = zoneNamed(icalparameter_get_tzid(tzid));
        return time;
    }

    QStringList unknownNames() const { return m_unknown; }

private:
    const icaltimezone* zoneNamed(const char* name) {
        const QByteArray key(name);
        const auto known = m_zones.constFind(key);
        if (known != m_zones.constEnd())
            return *known;
        const icaltimezone* zone = icalcomponent_get_timezone(m_calendar, name);
        if (!zone)
            zone = icaltimezone_get_builtin_timezone_from_tzid(name);
        if (!zone)
            zone = icaltimezone_get_builtin_timezone(name);
        if (!zone) {
            // Turns a Windows name such as "China Standard Time" into an IANA one such as
            // "Asia/Shanghai", which the zone database knows.
            const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(key);
            if (!iana.isEmpty())
                zone = icaltimezone_get_builtin_timezone(iana.constData());
        }
        if (!zone)
            m_unknown.append(cleanText(name));
        // A failed lookup is stored as well, so an unknown name is searched for and listed once
        // per calendar however many events use it.
        m_zones.insert(key, zone);
        return zone;
    }

    icalcomponent* m_calendar;
    // The zones are borrowed, either from the calendar's VTIMEZONEs or from libical's built-in
    // table; null marks a name already found to be unknown.
    QHash<QByteArray, const icaltimezone*> m_zones;
    QStringList m_unknown;
};

// The date test comes first, so a date is never taken for an instant, whatever its zone says.
TimeBase baseOf(const icaltimetype& time) {
    if (time.is_date)
        return TimeBase::date;
    return time.zone || icaltime_is_utc(time) ? TimeBase::instant : TimeBase::wall;
}

// A floating time next to a zoned start is read in the start's zone, so that the two compare.
qint64 keyBeside(icaltimetype time, const icaltimetype& start, TimeBase base) {
    if (base == TimeBase::instant && !time.is_date && !time.zone && !icaltime_is_utc(time))
        time.zone = start.zone;
    // A date keeps its 00:00 wall key even beside a timed start, and beside an all-day start a
    // time loses its clock part. The result may therefore be in another base than the start's.
    return keyOf(time, base == TimeBase::date || time.is_date ? TimeBase::date : baseOf(time));
}

struct ReadEvent {
    icaltimetype start;
    qint64 startKey;
    qint64 endKey;
    TimeBase base;
    EventDetails details;
};

// Start and end: DTEND, else DURATION, else a day for a date and nothing for a time.
std::optional<ReadEvent> readTimes(icalcomponent* event, ZoneResolver& zones) {
    icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!dtstart)
        return std::nullopt;
    const icaltimetype start = zones.resolve(dtstart, icalproperty_get_dtstart(dtstart));
    // Without a usable start there is nothing to place. The caller counts the event as skipped,
    // unless it is a cancelled instance, which needs no start.
    if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start))
        return std::nullopt;
    ReadEvent read{start, 0, 0, baseOf(start), {}};
    read.startKey = keyOf(start, read.base);
    if (icalproperty* dtend = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        const icaltimetype end = zones.resolve(dtend, icalproperty_get_dtend(dtend));
        // A timed end beside an all-day start is ignored, and the event gets its one day below.
        // DURATION is not consulted then, because it is looked at only when DTEND is absent.
        if (!icaltime_is_null_time(end) && (read.base != TimeBase::date || end.is_date))
            read.endKey = keyBeside(end, start, read.base);
    } else if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype length = icalproperty_get_duration(duration);
        // Widened before multiplying: 30 days are 2,592,000 s, and that times 1000 no longer fits
        // an int. A nominal day counts as 24 hours here.
        if (!icaldurationtype_is_bad_duration(length))
            read.endKey = read.startKey + qint64(icaldurationtype_as_int(length)) * 1000;
    }
    // Ends are exclusive: from 1 June with DTEND 3 June gives two days, shown on the 1st and the
    // 2nd. A DTEND equal to the start would cover nothing, so it is raised to one day.
    if (read.base == TimeBase::date)
        read.endKey = std::max(read.endKey, read.startKey + msecsPerDay);
    // A DTEND before the start is raised to it, which makes the event a moment; the durations
    // taken from these keys are thus never negative.
    read.endKey = std::max(read.endKey, read.startKey);
    return read;
}

EventDetails readDetails(icalcomponent* event) {
    EventDetails details{cleanText(icalcomponent_get_summary(event)),
                         cleanText(icalcomponent_get_location(event)), QUrl()};
    // Tested after cleaning, so a title made of nothing but spaces or control characters gets the
    // placeholder too.
    if (details.title.isEmpty())
        details.title = QStringLiteral("（无标题）");
    if (icalproperty* url = icalcomponent_get_first_property(event, ICAL_URL_PROPERTY))
        details.url = webAddress(icalproperty_get_url(url));
    return details;
}

// A moved or cancelled instance, attached to its series once every event is read.
struct Exception {
    // A copy, since the component it comes from is freed at the end of parse().
    QByteArray uid;
    icaltimetype recurrenceId;
};

// Fills the content in a fixed order: readCalendar() for each calendar, then attachExceptions()
// once, then logOddities(). The components must stay alive while it reads; what it keeps of them
// is copied, apart from pointers to time zones.
class FeedReader {
public:
    explicit FeedReader(EventFeed::Content& content) : m_content(content) {}

    void readCalendar(icalcomponent* calendar) {
        ZoneResolver zones(calendar);
        // The first calendar that has a name gives it to the whole feed.
        if (m_content.calendarName.isEmpty())
            m_content.calendarName = calendarNameOf(calendar);
        for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
             event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
            readEvent(event, zones);
        m_unknownZones += zones.unknownNames();
    }

    // Runs after all calendars are read, since an exception may come before its series or in
    // another VCALENDAR. If a 09:00 instance is moved to 11:00, the 09:00 key goes into
    // removedStarts here, while the 11:00 event already stands among the singles.
    void attachExceptions() {
        QHash<QByteArray, QList<std::size_t>> seriesByUid;
        for (std::size_t i = 0; i < m_seriesUids.size(); ++i)
            seriesByUid[m_seriesUids[i]].append(i);
        for (const Exception& exception : m_exceptions) {
            // A moved instance of a series that the feed does not carry stands on its own.
            for (const std::size_t index : seriesByUid.value(exception.uid)) {
                EventSeries& series = m_content.series[index];
                series.removedStarts.push_back(
                    keyBeside(exception.recurrenceId, series.dtstart, series.base));
            }
        }
        for (EventSeries& series : m_content.series) {
            // The expansion uses binary searches on these three lists, so they must be sorted
            // before the feed is handed out.
            std::sort(series.removedStarts.begin(), series.removedStarts.end());
            std::sort(series.removedDays.begin(), series.removedDays.end());
            std::sort(series.extraStarts.begin(), series.extraStarts.end());
        }
    }

    void logOddities() const {
        if (m_skipped > 0)
            systemLog(QStringLiteral("[Calendars] %1 个事件没有可用的开始时间，已跳过").arg(m_skipped));
        if (!m_unknownZones.isEmpty())
            systemLog(
                QStringLiteral("[Calendars] 未知时区 %1，按浮动时间处理").arg(m_unknownZones.join(u", ")));
    }

private:
    static QString calendarNameOf(icalcomponent* calendar) {
        for (icalproperty* p = icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY); p;
             p = icalcomponent_get_next_property(calendar, ICAL_X_PROPERTY)) {
            const char* name = icalproperty_get_x_name(p);
            if (name && qstricmp(name, "X-WR-CALNAME") == 0)
                return cleanText(icalproperty_get_x(p));
        }
        return {};
    }

    void readEvent(icalcomponent* event, ZoneResolver& zones) {
        const bool cancelled = icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
        icalproperty* recurrenceId = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
        std::optional<ReadEvent> read = readTimes(event, zones);
        // A cancelled instance passes without a start: its RECURRENCE-ID alone tells which start
        // to remove from the series.
        if (!read && !(cancelled && recurrenceId)) {
            ++m_skipped;
            return;
        }
        ++m_content.eventCount;
        if (recurrenceId) {
            // Where the instance now happens stands as an event of its own.
            m_exceptions.push_back(
                {icalcomponent_get_uid(event),
                 zones.resolve(recurrenceId, icalproperty_get_recurrenceid(recurrenceId))});
            if (!cancelled && read)
                addSingle(*read, event);
            return;
        }
        if (cancelled)
            return;
        if (icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY))
            addSeries(*read, event, zones);
        else
            addSingle(*read, event);
    }

    void addSingle(const ReadEvent& read, icalcomponent* event) {
        m_content.singles.push_back({read.startKey, read.endKey, read.base, addDetails(event)});
    }

    int addDetails(icalcomponent* event) {
        // Events refer to their details by index, which stays right when the vector grows and
        // moves its elements.
        m_content.details.push_back(readDetails(event));
        return int(m_content.details.size() - 1);
    }

    void addSeries(const ReadEvent& read, icalcomponent* event, ZoneResolver& zones) {
        EventSeries series;
        series.dtstart = read.start;
        series.base = read.base;
        series.startKey = read.startKey;
        series.duration = std::min(read.endKey - read.startKey, maxSeriesDuration);
        // COUNT bounds a series but says nothing of its last date before it is expanded.
        series.lastStart = std::numeric_limits<qint64>::min();
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype rule = icalproperty_get_rrule(p);
            if (rule.freq == ICAL_NO_RECURRENCE)
                continue;
            if (rule.rscale) {
                // The text belongs to the parsed event, which is freed after reading. The copy's
                // characters live on the heap, so the rule's pointer holds when ruleScales grows
                // or the series is moved.
                series.ruleScales.emplace_back(rule.rscale);
                rule.rscale = series.ruleScales.back().data();
            }
            series.counted = series.counted || rule.count > 0;
            // The latest bound of the rules wins: UNTIL 1 June and UNTIL 1 September give
            // September. A rule with COUNT or without an end sets noLastStart, and a later UNTIL
            // cannot lower it again.
            series.lastStart = rule.count > 0 || icaltime_is_null_time(rule.until)
                                   ? noLastStart
                                   : std::max(series.lastStart, keyBeside(rule.until, read.start, read.base));
            series.rules.push_back(rule);
        }
        // No readable rule is left, so the event happens once, at its start. This comes before
        // addDetails(), or addSingle() would store the details a second time.
        if (series.rules.empty()) {
            addSingle(read, event);
            return;
        }
        series.details = addDetails(event);
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            // An RDATE may be a period; its start alone is taken, and the instance gets the
            // duration of the series.
            const icaltimetype time = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
            if (!icaltime_is_null_time(time))
                series.extraStarts.push_back(keyBeside(zones.resolve(p, time), read.start, read.base));
        }
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype time = zones.resolve(p, icalproperty_get_exdate(p));
            if (icaltime_is_null_time(time))
                continue;
            // A date takes out the whole day: EXDATE 10 June removes what starts on 10 June by the
            // series' own clock, at whatever hour. It needs its own list because its key is a
            // midnight reading, not a start.
            if (time.is_date && read.base != TimeBase::date)
                series.removedDays.push_back(keyOf(time, TimeBase::date));
            else
                series.removedStarts.push_back(keyBeside(time, read.start, read.base));
        }
        m_content.series.push_back(std::move(series));
        // Pushed together with the series: attachExceptions() finds a series by the position of
        // its UID, so both vectors must keep the same length and order.
        m_seriesUids.emplace_back(icalcomponent_get_uid(event));
    }

    EventFeed::Content& m_content;
    std::vector<QByteArray> m_seriesUids;
    std::vector<Exception> m_exceptions;
    QStringList m_unknownZones;
    int m_skipped = 0;
};

// The VCALENDARs of a parse: the root itself, or the children of the XROOT that libical makes of
// several calendars in one file.
std::vector<icalcomponent*> calendarsOf(icalcomponent* root) {
    // The pointers returned are borrowed from the root. Any other kind of root gives an empty
    // list, which parse() reports as not being a calendar.
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        return {root};
    std::vector<icalcomponent*> calendars;
    if (icalcomponent_isa(root) == ICAL_XROOT_COMPONENT) {
        for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            calendars.push_back(c);
    }
    return calendars;
}

// Keeps the time zones, frees everything else.
void dropAllButZones(icalcomponent* calendar) {
    // Collected first and removed afterwards, because libical keeps its place in the list inside
    // the component and removing during the walk would disturb it.
    std::vector<icalcomponent*> dropped;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        if (icalcomponent_isa(c) != ICAL_VTIMEZONE_COMPONENT)
            dropped.push_back(c);
    }
    for (icalcomponent* c : dropped) {
        // Detached before it is freed, or the calendar would keep a pointer to freed memory.
        icalcomponent_remove_component(calendar, c);
        icalcomponent_free(c);
    }
}

} // namespace

// Keys are whole seconds times 1000. For 3 June 2024, 09:00 in Shanghai, the instant key is
// 1,717,376,400,000 (01:00 UTC), the wall key 1,717,405,200,000 and the date key
// 1,717,372,800,000. Keys of different bases are therefore hours apart and not directly
// comparable.
qint64 keyOf(const icaltimetype& time, TimeBase base) {
    if (base == TimeBase::instant)
        return qint64(icaltime_as_timet_with_zone(time,
                                                  time.zone ? time.zone : icaltimezone_get_utc_timezone())) *
               1000;
    icaltimetype wall = time;
    if (base == TimeBase::date) {
        wall.hour = wall.minute = wall.second = 0;
        wall.is_date = 1;
    }
    // The copy drops its zone, so that the clock reading is counted as it stands.
    wall.zone = nullptr;
    return qint64(icaltime_as_timet(wall)) * 1000;
}

EventFeed::ParseResult EventFeed::parse(const QByteArray& ics) {
    IcalComponentPtr root(icalparser_parse_string(ics.constData()));
    const std::vector<icalcomponent*> calendars =
        root ? calendarsOf(root.get()) : std::vector<icalcomponent*>{};
    if (calendars.empty())
        return QStringLiteral("内容不是 iCalendar 日历");
    auto content = std::make_unique<Content>();
    FeedReader reader(*content);
    for (icalcomponent* calendar : calendars)
        reader.readCalendar(calendar);
    reader.attachExceptions();
    reader.logOddities();
    // Only once reading is over, since the reader works on these components. A calendar without
    // events still gives a feed, with a count of zero.
    for (icalcomponent* calendar : calendars)
        dropAllButZones(calendar);
    // The tree must live as long as the series, whose dtstart may point to a zone inside its
    // VTIMEZONEs.
    content->zones = std::move(root);
    // Plain new, because the constructor is private and std::make_shared could not call it.
    return std::shared_ptr<const EventFeed>(new EventFeed(std::move(content)));
}

} // namespace tembrel
