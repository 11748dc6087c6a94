#pragma once

#include <QDate>
#include <QString>
#include <QUrl>

namespace tembrel {

// One occurrence of an event, placed in a frame (EventFrame).
struct EventOccurrence {
    QString calendarId;
    QString title;
    QString location;
    QUrl url; // http or https, else empty
    bool allDay = false;
    qint64 startMsecs = 0; // instants; an all-day event spans its days' starts in the frame
    qint64 endMsecs = 0;   // exclusive
    QDate firstDay;        // the frame's days it covers, both included
    QDate lastDay;

    bool operator==(const EventOccurrence&) const = default;
};

// Agenda order: by start, an all-day event before a timed one that starts with it, then by end,
// title and calendar.
inline bool startsBefore(const EventOccurrence& a, const EventOccurrence& b) {
    if (a.startMsecs != b.startMsecs)
        return a.startMsecs < b.startMsecs;
    if (a.allDay != b.allDay)
        return a.allDay;
    if (a.endMsecs != b.endMsecs)
        return a.endMsecs < b.endMsecs;
    if (a.title != b.title)
        return a.title < b.title;
    return a.calendarId < b.calendarId;
}

} // namespace tembrel
