#pragma once

#include "events/EventOccurrence.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <memory>
#include <variant>
#include <vector>

namespace tembrel {

class EventFrame;

// The events of one iCalendar feed, read with libical: single events, all-day events, series
// (RRULE, RDATE, EXDATE) with their moved or cancelled instances (RECURRENCE-ID), times in the
// feed's own VTIMEZONEs or in zones named by TZID; cancelled events are left out. Immutable
// once read; occurrences may be asked for from any thread.
class EventFeed {
public:
    using ParseResult = std::variant<std::shared_ptr<const EventFeed>, QString>;
    // The feed, or why the bytes are not one (a message for the user).
    static ParseResult parse(const QByteArray& ics);

    ~EventFeed();
    EventFeed(const EventFeed&) = delete;
    EventFeed& operator=(const EventFeed&) = delete;

    // X-WR-CALNAME, when the feed names itself.
    QString calendarName() const;
    // VEVENTs read (series count once; moved instances count on their own).
    int eventCount() const;

    // Appends every occurrence that covers a day from `from` to `to` (both included) of the frame,
    // in no particular order, each with the given calendar id.
    void appendOccurrences(QDate from, QDate to, const EventFrame& frame, const QString& calendarId,
                           std::vector<EventOccurrence>& out) const;

    // Expands the series from a year before the day to two years after it ahead of time (they are
    // expanded lazily and kept), so that a first look at these months costs no more than a later one.
    void prepareAround(QDate day) const;

    struct Content;

private:
    explicit EventFeed(std::unique_ptr<Content> content);

    std::unique_ptr<Content> m_content;
};

} // namespace tembrel
