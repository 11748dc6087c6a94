#include "events/EventFeed.h"

#include "events/EventFeedContent.h"
#include "events/EventFrame.h"
#include "model/FloorDiv.h"
#include "model/SystemLog.h"

#include <algorithm>

namespace tembrel {

namespace {

constexpr qint64 msecsPerDay = 86'400'000;
// Series are expanded by stretches of 2^32 ms (about 50 days) of keys: what a month needs, and
// little more, since libical takes microseconds for each instance.
constexpr int stretchBits = 32;
// Every instance of a series with COUNT, expanded at once, under this stretch number.
constexpr qint64 wholeSeries = 0x7fff'ffff;
// Bounds for rules that would otherwise run away (FREQ=SECONDLY, or rules libical steps through
// for long without an instance).
constexpr std::size_t maxInstancesPerStretch = 5000;
constexpr std::size_t maxCountedInstances = 10000;
// libical takes microseconds per step: a feed with thousands of such rules must not hold the
// thread that asks for a month for long.
constexpr int maxStepsPerCall = 200000;
// libical walks a rule's candidates in a loop of its own, one candidate per second, minute, hour
// or day, and only an UNTIL stops that loop: a rule that rarely or never matches
// (FREQ=HOURLY;BYMONTH=11;BYDAY=1SU, or the 30th of February) would hold one call for seconds.
// So the walk goes in windows of this many candidates, each closed by an UNTIL of ours, and the
// candidates of windows that gave nothing are charged to the call.
constexpr qint64 candidatesPerWindow = 2048;
constexpr qint64 maxIdleCandidatesPerCall = 20000;

qint64 candidateMsecs(icalrecurrencetype_frequency frequency) {
    switch (frequency) {
    case ICAL_SECONDLY_RECURRENCE:
        return 1000;
    case ICAL_MINUTELY_RECURRENCE:
        return 60'000;
    case ICAL_HOURLY_RECURRENCE:
        return 3'600'000;
    default: // coarser rules are expanded into days and checked day by day
        return msecsPerDay;
    }
}

std::uint64_t stretchId(std::size_t series, qint64 stretch) {
    return (std::uint64_t(series) << 32) | std::uint32_t(stretch);
}

// The series' own wall-clock reading of a key, for starting its iterator there.
icaltimetype timeAtKey(const EventSeries& series, qint64 key) {
    const time_t seconds = time_t(floorDiv(key, qint64(1000)));
    if (series.base == TimeBase::instant)
        return icaltime_from_timet_with_zone(seconds, 0, series.dtstart.zone);
    return icaltime_from_timet_with_zone(seconds, series.base == TimeBase::date, nullptr);
}

bool contains(const std::vector<qint64>& sorted, qint64 key) {
    return std::binary_search(sorted.begin(), sorted.end(), key);
}

class Expansion {
public:
    Expansion(const EventFeed::Content& content, QDate from, QDate to, const EventFrame& frame,
              const QString& calendarId)
        : m_content(content), m_frame(frame), m_calendarId(calendarId), m_wallLo(wallMsecsOfDay(from)),
          m_wallHi(wallMsecsOfDay(to.addDays(1))), m_instantLo(frame.dayStart(from)),
          m_instantHi(frame.dayStart(to.addDays(1))) {}

    void appendTo(std::vector<EventOccurrence>& out) {
        for (const SingleEvent& single : m_content.singles) {
            if (covers(single.base, single.start, single.end))
                out.push_back(occurrence(single.base, single.start, single.end, single.details));
        }
        std::vector<qint64> starts;
        for (std::size_t i = 0; i < m_content.series.size(); ++i) {
            const EventSeries& series = m_content.series[i];
            const auto [lo, hi] = bounds(series.base);
            starts.clear();
            collectStarts(i, lo - series.duration, hi, starts);
            for (const qint64 start : starts) {
                if (!isRemoved(series, start) && covers(series.base, start, start + series.duration))
                    out.push_back(occurrence(series.base, start, start + series.duration, series.details));
            }
        }
    }

    // Expands the stretches of every series that hold keys from lo to hi.
    void prepare(qint64 lo, qint64 hi) {
        for (std::size_t i = 0; i < m_content.series.size(); ++i) {
            const EventSeries& series = m_content.series[i];
            if (series.counted)
                instances(i, wholeSeries);
            else if (series.startKey < hi && series.lastStart >= lo - msecsPerDay)
                for (qint64 stretch = lo >> stretchBits; stretch <= (hi - 1) >> stretchBits; ++stretch)
                    instances(i, stretch);
        }
    }

private:
    std::pair<qint64, qint64> bounds(TimeBase base) const {
        return base == TimeBase::instant ? std::pair{m_instantLo, m_instantHi}
                                         : std::pair{m_wallLo, m_wallHi};
    }

    // A moment counts for the first day it falls on; anything longer for every day it touches.
    bool covers(TimeBase base, qint64 start, qint64 end) const {
        const auto [lo, hi] = bounds(base);
        return start < hi && (end > lo || (end == start && start >= lo));
    }

    // The starts of a series from lo (included) to hi (excluded), sorted, without repeats.
    void collectStarts(std::size_t index, qint64 lo, qint64 hi, std::vector<qint64>& starts) {
        const EventSeries& series = m_content.series[index];
        const auto take = [&](const std::vector<qint64>& sorted) {
            for (auto it = std::lower_bound(sorted.begin(), sorted.end(), lo); it != sorted.end() && *it < hi;
                 ++it)
                starts.push_back(*it);
        };
        // UNTIL read beside another zone may be off by a day; the margin keeps its last instance.
        if (series.startKey < hi && series.lastStart >= lo - msecsPerDay) {
            if (series.counted) {
                take(instances(index, wholeSeries));
            } else {
                for (qint64 stretch = lo >> stretchBits; stretch <= (hi - 1) >> stretchBits; ++stretch)
                    take(instances(index, stretch));
            }
        }
        take(series.extraStarts);
        if (series.startKey >= lo && series.startKey < hi)
            starts.push_back(series.startKey); // DTSTART is always the first instance
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    }

    bool isRemoved(const EventSeries& series, qint64 start) const {
        if (contains(series.removedStarts, start))
            return true;
        if (series.removedDays.empty())
            return false;
        icaltimetype day = timeAtKey(series, start);
        day.hour = day.minute = day.second = 0;
        return contains(series.removedDays, keyOf(day, TimeBase::date));
    }

    // Called with the content's expansion lock held. Once other series have spent the call's
    // budget a stretch is left for a later call; a series that spends it itself is kept as far as
    // it got, or every month shown would pay for it again.
    const std::vector<qint64>& instances(std::size_t index, qint64 stretch) {
        static const std::vector<qint64> postponed;
        const auto id = stretchId(index, stretch);
        const auto found = m_content.expanded.find(id);
        if (found != m_content.expanded.end())
            return found->second;
        if (budgetSpent()) {
            if (!std::exchange(m_budgetLogged, true))
                systemLog(QStringLiteral("[Calendars] 重复规则过于繁杂，部分事件未展开"));
            return postponed;
        }
        return m_content.expanded.emplace(id, expand(m_content.series[index], stretch)).first->second;
    }

    bool budgetSpent() const {
        return m_steps >= maxStepsPerCall || m_idleCandidates >= maxIdleCandidatesPerCall;
    }

    std::vector<qint64> expand(const EventSeries& series, qint64 stretch) {
        const bool whole = stretch == wholeSeries;
        const qint64 lo = whole ? std::numeric_limits<qint64>::min() : stretch << stretchBits;
        const qint64 hi = whole ? std::numeric_limits<qint64>::max() : (stretch + 1) << stretchBits;
        // A series with COUNT is walked from its start, up to the last day the calendar shows.
        // A day's margin keeps instances whose wall time lies on the other side of the key.
        const qint64 walkFrom = whole ? series.startKey : std::max(series.startKey, lo - msecsPerDay);
        const qint64 walkTo = whole ? wallMsecsOfDay(QDate(2100, 1, 2)) + msecsPerDay : hi;
        const std::size_t cap = whole ? maxCountedInstances : maxInstancesPerStretch;
        std::vector<qint64> starts;
        bool capped = false;
        for (const icalrecurrencetype& rule : series.rules) {
            // Windows restart the walk, so COUNT is counted here rather than by libical.
            icalrecurrencetype windowRule = rule;
            windowRule.count = 0;
            int remaining = rule.count;
            const qint64 candidate = candidateMsecs(rule.freq);
            const qint64 window = candidatesPerWindow * candidate;
            qint64 lastKey = std::numeric_limits<qint64>::min();
            bool ended = false;
            for (qint64 from = walkFrom; !ended && from < walkTo && from - msecsPerDay <= series.lastStart;) {
                if (budgetSpent())
                    break;
                const qint64 to = walkTo - from > window ? from + window : walkTo;
                // In UTC, as UNTIL beside a zoned start must be: libical reads it no other way.
                const icaltimetype until =
                    series.base == TimeBase::instant
                        ? icaltime_from_timet_with_zone(time_t(floorDiv(to, qint64(1000))), 0,
                                                        icaltimezone_get_utc_timezone())
                        : timeAtKey(series, to);
                windowRule.until =
                    icaltime_is_null_time(rule.until) || icaltime_compare(until, rule.until) < 0 ? until
                                                                                                 : rule.until;
                icalrecur_iterator* iterator = icalrecur_iterator_new(windowRule, series.dtstart);
                if (!iterator)
                    break;
                // Where libical resumes exactly on an instance it may pass over it: one candidate
                // earlier, and the repeat is dropped below.
                if (from > series.startKey)
                    icalrecur_iterator_set_start(
                        iterator, timeAtKey(series, std::max(series.startKey, from - candidate)));
                bool matched = false;
                while (!(ended = m_steps >= maxStepsPerCall)) {
                    ++m_steps;
                    icaltimetype next = icalrecur_iterator_next(iterator);
                    if (icaltime_is_null_time(next))
                        break;
                    next.zone = series.dtstart.zone;
                    const qint64 key = keyOf(next, series.base);
                    if (key >= to)
                        break;
                    if (key <= lastKey)
                        continue;
                    lastKey = key;
                    matched = true;
                    if (key >= lo && key < hi) {
                        if (starts.size() >= cap) {
                            capped = ended = true;
                            break;
                        }
                        starts.push_back(key);
                    }
                    if (remaining > 0 && --remaining == 0) {
                        ended = true;
                        break;
                    }
                }
                icalrecur_iterator_free(iterator);
                if (!matched)
                    m_idleCandidates += (to - from) / candidate;
                from = to;
            }
        }
        if (capped)
            systemLog(QStringLiteral("[Calendars] 重复规则产生的事件过多，只取前 %1 个").arg(cap));
        if (budgetSpent() && !std::exchange(m_budgetLogged, true))
            systemLog(QStringLiteral("[Calendars] 重复规则过于繁杂，部分事件未展开"));
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        return starts;
    }

    EventOccurrence occurrence(TimeBase base, qint64 start, qint64 end, int details) const {
        const EventDetails& text = m_content.details[std::size_t(details)];
        EventOccurrence o{m_calendarId, text.title, text.location, text.url, base == TimeBase::date, 0, 0,
                          {},           {}};
        if (base == TimeBase::instant) {
            o.startMsecs = start;
            o.endMsecs = end;
            o.firstDay = m_frame.civilDate(start);
            o.lastDay = end > start ? m_frame.civilDate(end - 1) : o.firstDay;
            return o;
        }
        o.firstDay = dayOfWallMsecs(start);
        o.lastDay = end > start ? dayOfWallMsecs(end - 1) : o.firstDay;
        o.startMsecs = base == TimeBase::date ? m_frame.dayStart(o.firstDay) : m_frame.instantOfWall(start);
        o.endMsecs =
            base == TimeBase::date ? m_frame.dayStart(o.lastDay.addDays(1)) : m_frame.instantOfWall(end);
        return o;
    }

    const EventFeed::Content& m_content;
    const EventFrame& m_frame;
    const QString& m_calendarId;
    const qint64 m_wallLo;
    const qint64 m_wallHi;
    const qint64 m_instantLo;
    const qint64 m_instantHi;
    int m_steps = 0;
    qint64 m_idleCandidates = 0;
    bool m_budgetLogged = false;
};

} // namespace

EventFeed::EventFeed(std::unique_ptr<Content> content) : m_content(std::move(content)) {}

EventFeed::~EventFeed() = default;

QString EventFeed::calendarName() const {
    return m_content->calendarName;
}

int EventFeed::eventCount() const {
    return m_content->eventCount;
}

void EventFeed::appendOccurrences(QDate from, QDate to, const EventFrame& frame, const QString& calendarId,
                                  std::vector<EventOccurrence>& out) const {
    if (!from.isValid() || !to.isValid() || to < from)
        return;
    const std::lock_guard lock(m_content->expandedMutex);
    Expansion(*m_content, from, to, frame, calendarId).appendTo(out);
}

void EventFeed::prepareAround(QDate day) const {
    const QDate from = day.addYears(-1);
    const QDate to = day.addYears(2);
    const EventFrame frame = EventFrame::china();
    const std::lock_guard lock(m_content->expandedMutex);
    // Instants and wall readings of a day lie within hours of each other; a day's margin holds both.
    Expansion(*m_content, from, to, frame, QString())
        .prepare(wallMsecsOfDay(from) - msecsPerDay, wallMsecsOfDay(to) + msecsPerDay);
}

} // namespace tembrel
