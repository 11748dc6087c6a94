/*
 * Supplies the current instant through a replaceable clock: Date::now() asks Clock::current(),
 * which returns the installed clock or, while none is set, the system one.
 */
#include "model/Clock.h"

#include <QDateTime>
#include <atomic>

namespace tembrel {

namespace {

class SystemClock final : public Clock {
public:
    Date now() const override { return Date::fromMsecsSinceEpoch(QDateTime::currentMSecsSinceEpoch()); }
};

const SystemClock systemClock;
std::atomic<const Clock*> installed{nullptr};

} // namespace

const Clock& Clock::current() {
    // Acquire pairs with the release in setCurrent(), so a thread that sees a new clock also sees
    // it fully built.
    const Clock* clock = installed.load(std::memory_order_acquire);
    return clock ? *clock : systemClock;
}

void Clock::setCurrent(const Clock* clock) {
    installed.store(clock, std::memory_order_release);
}

Date Date::now() {
    return Clock::current().now();
}

} // namespace tembrel
