#pragma once

#include "platform/TimeEvents.h"

#include <QDBusConnection>

class QSocketNotifier;

namespace tembrel {

// Wake-ups from logind's PrepareForSleep signal on the given (system) bus; clock changes
// from a timer file descriptor on the wall clock that the kernel cancels whenever the clock
// is set. Either part works without the other.
class LinuxTimeEvents final : public TimeEvents {
    Q_OBJECT

public:
    explicit LinuxTimeEvents(QDBusConnection bus, QObject* parent = nullptr);
    ~LinuxTimeEvents() override;

    // Whether logind's signal is being listened to.
    bool watchesSleep() const { return m_watchesSleep; }

private Q_SLOTS:
    void prepareForSleep(bool starting);

private:
    void watchClock();
    bool armClockTimer();
    void clockTimerReady();

    bool m_watchesSleep = false;
    int m_clockTimer = -1;
    QSocketNotifier* m_clockNotifier = nullptr;
};

} // namespace tembrel
