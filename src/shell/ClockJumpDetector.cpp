/*
 * Compares how far two clocks moved between successive readings, keeping just the latest one.
 */
#include "shell/ClockJumpDetector.h"

#include <cmath>

namespace tembrel {

bool ClockJumpDetector::observe(Date wallClock, qint64 monotonicMsecs) {
    const std::optional<Reading> last = std::exchange(m_last, Reading{wallClock, monotonicMsecs});
    if (!last)
        return false;
    const double wallSeconds = wallClock.secondsSince(last->wallClock);
    const double monotonicSeconds = double(monotonicMsecs - last->monotonicMsecs) / 1000.0;
    // 3660 against 60 seconds differs by 3600; abs also catches a clock set back.
    return std::abs(wallSeconds - monotonicSeconds) > toleranceSeconds;
}

} // namespace tembrel
