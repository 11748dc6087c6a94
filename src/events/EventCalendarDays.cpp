/*
 * Turns a fixed set of calendars and their feeds into coloured dots per day and into sorted agenda
 * rows. Both go through forEachOccurrence() and place events in the frame picked by the local-time
 * flag. dots() looks among the spans it has kept before it calls placeDots(), while agenda() works
 * its rows out afresh on each call and words their times with timeText().
 */
#include "events/EventCalendarDays.h"

#include "events/EventFeed.h"
#include "events/EventFrame.h"
#include "events/EventOccurrence.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>

namespace tembrel {

namespace {

constexpr std::uint32_t fallbackColor = 0x8E8E93;

QString dayText(QDate day) {
    return QStringLiteral("%1月%2日").arg(day.month()).arg(day.day());
}

QString clockText(qint64 instantMsecs, const EventFrame& frame) {
    // The instant is shifted by the frame's offset and then read as UTC, so the UTC fields show
    // the frame's wall clock: 02:00 UTC with an offset of 28800 seconds prints 10:00.
    const qint64 wall = instantMsecs + qint64(frame.offsetSecondsAt(instantMsecs)) * 1000;
    return QDateTime::fromMSecsSinceEpoch(wall, Qt::UTC).toString(QStringLiteral("HH:mm"));
}

// A moment on another day than the one listed says which: the next day by name, others by date.
QString momentText(qint64 instantMsecs, QDate day, const EventFrame& frame) {
    const QDate on = frame.civilDate(instantMsecs);
    if (on == day)
        return clockText(instantMsecs, frame);
    const QString prefix = on == day.addDays(1) ? QStringLiteral("次日") : dayText(on);
    return prefix + u' ' + clockText(instantMsecs, frame);
}

// Each calendar's occurrences from first to last, calendar by calendar.
template <class Visit>
void forEachOccurrence(const std::vector<EventCalendarDays::Calendar>& calendars, QDate first, QDate last,
                       const EventFrame& frame, Visit visit) {
    std::vector<EventOccurrence> occurrences;
    for (const EventCalendarDays::Calendar& calendar : calendars) {
        if (!calendar.feed)
            continue;
        // appendOccurrences() adds to the list, so without this the previous calendar's events
        // would be visited again under this calendar's colour.
        occurrences.clear();
        calendar.feed->appendOccurrences(first, last, frame, calendar.id, occurrences);
        for (EventOccurrence& occurrence : occurrences)
            visit(calendar, occurrence);
    }
}

} // namespace

EventCalendarDays::EventCalendarDays(std::vector<Calendar> calendars, bool useLocalTime)
    : m_calendars(std::move(calendars)), m_useLocalTime(useLocalTime) {}

EventFrame EventCalendarDays::frame() const {
    return m_useLocalTime ? EventFrame::systemLocal() : EventFrame::china();
}

std::uint32_t EventCalendarDays::colorValue(const QString& text) {
    bool ok = false;
    // Only the seven-character form is read: "#FF8000" gives 0xFF8000, while "#F80" leaves ok
    // false and yields the fallback colour.
    const uint value =
        text.size() == 7 && text.startsWith(u'#') ? QStringView(text).mid(1).toUInt(&ok, 16) : 0;
    return ok ? std::uint32_t(value) : fallbackColor;
}

QString EventCalendarDays::timeText(const EventOccurrence& occurrence, QDate day, const EventFrame& frame) {
    if (occurrence.allDay)
        return QStringLiteral("全天");
    const QString start = momentText(occurrence.startMsecs, day, frame);
    // An event without a length, or with an end before its start, shows its start alone.
    if (occurrence.endMsecs <= occurrence.startMsecs)
        return start;
    // Ending as the listed day does: 24:00, not 次日 00:00.
    const QString end = occurrence.endMsecs == frame.dayStart(day.addDays(1))
                            ? QStringLiteral("24:00")
                            : momentText(occurrence.endMsecs, day, frame);
    // From 22:00 on the listed day to 01:00 on the next, this gives "22:00–次日 01:00".
    return start + u'–' + end;
}

std::vector<EventDots> EventCalendarDays::dots(QDate first, QDate last) const {
    // A change of the machine's zone moves local-time events to other days.
    const QByteArray zone = m_useLocalTime ? QTimeZone::systemTimeZoneId() : QByteArray();
    {
        // Held for the lookup only, so that other callers are not kept waiting while the dots are
        // placed.
        const std::lock_guard lock(m_keptLock);
        for (const KeptDots& kept : m_kept)
            if (kept.first == first && kept.last == last && kept.zone == zone)
                return kept.dots;
    }
    std::vector<EventDots> placed = placeDots(first, last);
    const std::lock_guard lock(m_keptLock);
    KeptDots entry{first, last, zone, placed};
    if (m_kept.size() < keptSpans) {
        m_kept.push_back(std::move(entry));
    } else {
        // Once keptSpans entries are held, new ones overwrite them in turn, wrapping round at the
        // end.
        m_kept[m_nextKept] = std::move(entry);
        m_nextKept = (m_nextKept + 1) % keptSpans;
    }
    return placed;
}

std::vector<EventDots> EventCalendarDays::placeDots(QDate first, QDate last) const {
    // Both ends count, so 1 to 30 September spans 30 days. A last day before the first gives zero
    // or less, and the result is empty.
    const qint64 span = first.daysTo(last) + 1;
    std::vector<EventDots> out(std::size_t(std::max<qint64>(span, 0)));
    if (out.empty())
        return out;
    // Calendar by calendar, so that a day's dots come in the calendars' order.
    forEachOccurrence(m_calendars, first, last, frame(),
                      [&](const Calendar& calendar, const EventOccurrence& occurrence) {
                          // Clamped to the span: with a first day of 1 September, an event from 30
                          // August to 2 September runs from index 0 instead of -2 up to index 1.
                          const qint64 from = std::max<qint64>(first.daysTo(occurrence.firstDay), 0);
                          const qint64 to = std::min<qint64>(first.daysTo(occurrence.lastDay), span - 1);
                          for (qint64 i = from; i <= to; ++i)
                              out[std::size_t(i)].add(calendar.color);
                      });
    return out;
}

std::vector<AgendaItem> EventCalendarDays::agenda(QDate first, QDate last) const {
    const EventFrame inFrame = frame();
    struct Listed {
        QDate day;
        EventOccurrence occurrence;
        std::uint32_t color;
    };
    std::vector<Listed> listed;
    forEachOccurrence(
        m_calendars, first, last, inFrame, [&](const Calendar& calendar, EventOccurrence& occurrence) {
            // Each occurrence is listed once, on its first day, or on the first day asked for if
            // it began earlier. The day is copied before the occurrence is moved, as braced
            // initialisers are evaluated left to right.
            listed.push_back({std::max(occurrence.firstDay, first), std::move(occurrence), calendar.color});
        });
    // Orders by listed day, then all-day events before timed ones, then by startsBefore().
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        if (a.day != b.day)
            return a.day < b.day;
        if (a.occurrence.allDay != b.occurrence.allDay)
            return a.occurrence.allDay;
        return startsBefore(a.occurrence, b.occurrence);
    });
    const bool oneDay = first == last;
    std::vector<AgendaItem> out;
    out.reserve(listed.size());
    for (const Listed& entry : listed) {
        QString time = timeText(entry.occurrence, entry.day, inFrame);
        // The day is named only when the range covers more than one, where rows would otherwise be
        // ambiguous.
        if (!oneDay)
            time = dayText(entry.day) + u' ' + time;
        out.push_back({entry.color, entry.occurrence.allDay, std::move(time), entry.occurrence.title,
                       entry.occurrence.url});
    }
    return out;
}

} // namespace tembrel
