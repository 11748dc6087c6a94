#pragma once

#include <QDate>
#include <QTimeZone>
#include <QtGlobal>

namespace tembrel {

class ChinaTimeZone;

// The civil time in which events are placed on days and shown: China's, as the grid is, or the
// machine's own zone. A value owned by one thread at a time; make one per thread.
class EventFrame {
public:
    static EventFrame china();
    static EventFrame systemLocal();

    bool isChina() const { return m_china != nullptr; }
    int offsetSecondsAt(qint64 instantMsecs) const;
    QDate civilDate(qint64 instantMsecs) const;
    // The first instant whose wall-clock reading is at or after the reading (milliseconds since
    // 1970-01-01 00:00 of the wall clock); a reading skipped by a clock change maps to the change.
    qint64 instantOfWall(qint64 wallMsecs) const;
    qint64 dayStart(QDate civilDate) const;

private:
    explicit EventFrame(const ChinaTimeZone* china, QTimeZone zone)
        : m_china(china), m_zone(std::move(zone)) {}

    const ChinaTimeZone* m_china;
    QTimeZone m_zone; // when not China's
};

// Milliseconds since 1970-01-01 00:00 of a wall clock, and back.
qint64 wallMsecsOfDay(QDate day);
QDate dayOfWallMsecs(qint64 wallMsecs);

} // namespace tembrel
