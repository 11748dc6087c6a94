/*
 * Prints the agenda of one terminal command. The cached copies are read first, because how old
 * each one is decides which visible calendars are fetched again, and each stage is waited for
 * before the next one uses its results. Problems go to the error stream before any occurrence is
 * written, so the output stream carries only occurrences. One frame is chosen for the whole run;
 * it sets both the days asked for and the clock times shown.
 */
#include "agenda/AgendaPrinting.h"

#include "agenda/FeedSession.h"
#include "cli/Command.h"
#include "events/EventFrame.h"
#include "model/Date.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace tembrel {

namespace {

// A calendar without a copy is stale however recently it was checked.
bool isStale(const CalendarEvents::Status& status, qint64 now) {
    return !status.hasCopy || now - status.state.checkedMsecs >= CalendarEvents::refreshInterval.count();
}

// The offset is looked up for this very moment, so the two ends of an event that spans a clock
// change each get their own.
QDateTime inFrame(qint64 msecs, const EventFrame& frame) {
    return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone(frame.offsetSecondsAt(msecs)));
}

// "2026-09-08 09:00–10:30", "2026-09-08 23:00–09-09 01:00", "2026-09-08 全天",
// "2026-09-08–09-10 全天".
QString whenText(const EventOccurrence& occurrence, const EventFrame& frame) {
    const QString day = occurrence.firstDay.toString(Qt::ISODate);
    // All-day events use the stored days and never the moments, so no offset can shift them to a
    // neighbouring day.
    if (occurrence.allDay) {
        if (occurrence.lastDay == occurrence.firstDay)
            return day + QStringLiteral(" 全天");
        return day + u'\u2013' + occurrence.lastDay.toString(QStringLiteral("MM-dd")) +
               QStringLiteral(" 全天");
    }
    const QDateTime start = inFrame(occurrence.startMsecs, frame);
    const QDateTime end = inFrame(occurrence.endMsecs, frame);
    // The end's date appears only when it differs from the start's: 23:00 to midnight gives
    // "2026-09-08 23:00–09-09 00:00".
    const QString endText = end.date() == start.date() ? end.toString(QStringLiteral("HH:mm"))
                                                       : end.toString(QStringLiteral("MM-dd HH:mm"));
    return start.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + u'\u2013' + endText;
}

QJsonObject occurrenceJson(const EventOccurrence& occurrence, const CalendarSubscription& calendar,
                           const EventFrame& frame) {
    QJsonObject object{
        {"title", occurrence.title},
        {"calendar", calendar.name},
        {"color", calendar.color},
        {"allDay", occurrence.allDay},
        {"start", isoWithOffset(occurrence.startMsecs, frame.offsetSecondsAt(occurrence.startMsecs))},
        {"end", isoWithOffset(occurrence.endMsecs, frame.offsetSecondsAt(occurrence.endMsecs))},
    };
    // An empty location or url leaves its key out, so a reader of the JSON must expect either to
    // be absent.
    if (!occurrence.location.isEmpty())
        object.insert(QStringLiteral("location"), occurrence.location);
    if (!occurrence.url.isEmpty())
        object.insert(QStringLiteral("url"), occurrence.url.toString());
    return object;
}

} // namespace

int printAgenda(const AgendaRequest& request, QTextStream& out, QTextStream& err) {
    FeedSession session;
    CalendarEvents& events = session.events();
    events.loadCachedCopies();
    // Staleness can be judged only once the cached copies are in; before that a calendar could
    // look as if it had none.
    session.waitUntilIdle();
    QHash<QString, CalendarSubscription> calendars;
    for (const CalendarSubscription& subscription : session.store().subscriptions()) {
        // Hidden calendars are kept here too, though they are neither refreshed nor reported
        // below.
        calendars.insert(subscription.id, subscription);
        if (!request.offline && !subscription.hidden &&
            isStale(events.status(subscription.id), Date::now().msecsSinceEpoch()))
            events.refresh(subscription.id);
    }
    session.waitUntilIdle();

    // A calendar that could not be fetched shows its last good copy; one without any is missing.
    int status = doneStatus;
    for (const CalendarSubscription& subscription : calendars) {
        const CalendarEvents::Status held = events.status(subscription.id);
        // Offline, an old refresh error is not worth a message as long as there is a copy to list.
        if (subscription.hidden || (held.hasCopy && (request.offline || held.state.error.isEmpty())))
            continue;
        const QString why = held.state.error.isEmpty() ? QStringLiteral("尚未取得") : held.state.error;
        err << "tembrel agenda: " << subscription.name << "：" << why
            << (held.hasCopy ? QStringLiteral("（列出的是上次取得的内容）") : QString()) << '\n';
        // A failed refresh with an older copy still counts as done; only a visible calendar with
        // nothing to list makes the command fail.
        if (!held.hasCopy)
            status = failedStatus;
    }

    const EventFrame frame = request.localTime ? EventFrame::systemLocal() : EventFrame::china();
    for (const EventOccurrence& occurrence : events.occurrences(request.from, request.to, frame)) {
        const CalendarSubscription& calendar = calendars[occurrence.calendarId];
        if (request.json)
            out << QJsonDocument(occurrenceJson(occurrence, calendar, frame)).toJson(QJsonDocument::Compact)
                << '\n';
        else
            out << whenText(occurrence, frame) << "  " << occurrence.title << "  · " << calendar.name << '\n';
    }
    return status;
}

} // namespace tembrel
