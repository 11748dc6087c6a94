/*
 * Holds the time as atomic milliseconds, so a test can move it while other threads read it through
 * now().
 */
#include "ManualClock.h"

namespace tembrel::test {

ManualClock::ManualClock(Date start) : m_msecs(start.msecsSinceEpoch()) {
    Clock::setCurrent(this);
}

ManualClock::~ManualClock() {
    Clock::setCurrent(nullptr);
}

Date ManualClock::now() const {
    return Date::fromMsecsSinceEpoch(m_msecs.load());
}

void ManualClock::set(Date date) {
    m_msecs.store(date.msecsSinceEpoch());
}

// The sum is kept in whole milliseconds.
void ManualClock::advance(double seconds) {
    set(now().addingSeconds(seconds));
}

} // namespace tembrel::test
