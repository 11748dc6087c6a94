#pragma once

#include "platform/TimeEvents.h"
#include "shell/ClockJumpDetector.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

namespace tembrel {

// Says when the China day may have changed before the next tray tick would show it: at
// China's midnight, when the machine wakes, and when the wall clock is set (as the platform
// reports it, and as found by comparing clocks on every tick). The midnight timer is armed
// again after each of these, since sleep and clock changes leave it aimed wrongly.
class DayChangeWatch : public QObject {
    Q_OBJECT

public:
    // `events` may be nullptr (no platform announcements).
    explicit DayChangeWatch(std::unique_ptr<TimeEvents> events, QObject* parent = nullptr);
    ~DayChangeWatch() override;

    void start();
    // On each tray tick.
    void tick();

    TimeEvents* events() const { return m_events.get(); }
    // Until the midnight timer fires, from the current clock's view.
    int msecsUntilMidnight() const;
    bool isMidnightTimerActive() const { return m_midnight.isActive(); }

Q_SIGNALS:
    void timeMoved();

private:
    void armMidnightTimer();
    void reportMovement();

    std::unique_ptr<TimeEvents> m_events;
    ClockJumpDetector m_jumps;
    QElapsedTimer m_monotonic;
    QTimer m_midnight;
};

} // namespace tembrel
