#include "events/EventFrame.h"

#include "model/ChinaTimeZone.h"
#include "model/FloorDiv.h"

#include <QDateTime>

namespace tembrel {

namespace {

constexpr qint64 msecsPerDay = 86'400'000;
constexpr qint64 unixEpochJulianDay = 2'440'588;

} // namespace

qint64 wallMsecsOfDay(QDate day) {
    return (day.toJulianDay() - unixEpochJulianDay) * msecsPerDay;
}

QDate dayOfWallMsecs(qint64 wallMsecs) {
    return QDate::fromJulianDay(floorDiv(wallMsecs, msecsPerDay) + unixEpochJulianDay);
}

EventFrame EventFrame::china() {
    return EventFrame(&ChinaTimeZone::shared(), QTimeZone());
}

EventFrame EventFrame::systemLocal() {
    // A zone of its own rather than a copy of a shared one: the frame may live on any thread.
    return EventFrame(nullptr, QTimeZone(QTimeZone::systemTimeZoneId()));
}

int EventFrame::offsetSecondsAt(qint64 instantMsecs) const {
    if (m_china)
        return m_china->offsetSecondsAt(instantMsecs);
    return m_zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(instantMsecs, Qt::UTC));
}

QDate EventFrame::civilDate(qint64 instantMsecs) const {
    return dayOfWallMsecs(instantMsecs + qint64(offsetSecondsAt(instantMsecs)) * 1000);
}

qint64 EventFrame::instantOfWall(qint64 wallMsecs) const {
    if (m_china)
        return m_china->instantAtOrAfterLocal(wallMsecs);
    // Either offset on the two sides of a change may be the one in force.
    const qint64 early = wallMsecs - qint64(offsetSecondsAt(wallMsecs - 86'400'000 / 2)) * 1000;
    const qint64 late = wallMsecs - qint64(offsetSecondsAt(wallMsecs + 86'400'000 / 2)) * 1000;
    for (const qint64 candidate : {std::min(early, late), std::max(early, late)}) {
        if (candidate + qint64(offsetSecondsAt(candidate)) * 1000 == wallMsecs)
            return candidate;
    }
    // Skipped by the change: the change itself.
    const QTimeZone::OffsetData change =
        m_zone.nextTransition(QDateTime::fromMSecsSinceEpoch(std::min(early, late), Qt::UTC));
    return change.atUtc.isValid() ? change.atUtc.toMSecsSinceEpoch() : std::max(early, late);
}

qint64 EventFrame::dayStart(QDate civilDate) const {
    return instantOfWall(wallMsecsOfDay(civilDate));
}

} // namespace tembrel
