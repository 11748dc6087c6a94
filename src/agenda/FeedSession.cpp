/*
 * Lets a terminal command block until its feeds' asynchronous work is done, and formats moments
 * for its output.
 */
#include "agenda/FeedSession.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimeZone>

namespace tembrel {

FeedSession::FeedSession() = default;

void FeedSession::waitUntilIdle() {
    // Without running work the signal might never come, and the loop would not end.
    if (m_events.isIdle())
        return;
    QEventLoop loop;
    QObject::connect(&m_events, &CalendarEvents::becameIdle, &loop, &QEventLoop::quit);
    loop.exec();
}

QString isoWithOffset(qint64 msecs, int offsetSeconds) {
    return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone(offsetSeconds)).toString(Qt::ISODate);
}

} // namespace tembrel
