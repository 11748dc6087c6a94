#pragma once

#include "model/Date.h"

#include <optional>

namespace tembrel {

// Between two looks, the wall clock and the monotonic clock should have moved alike. When
// they did not, the wall clock was set or the machine slept (the monotonic clock stands
// still during sleep).
class ClockJumpDetector {
public:
    // Drift from adjustments (NTP slews by fractions of a second) stays far below this.
    static constexpr double toleranceSeconds = 5;

    // True when the clocks moved apart by more than the tolerance since the last
    // observation; the first observation only sets the reference.
    bool observe(Date wallClock, qint64 monotonicMsecs);

private:
    struct Reading {
        Date wallClock;
        qint64 monotonicMsecs;
    };
    std::optional<Reading> m_last;
};

} // namespace tembrel
