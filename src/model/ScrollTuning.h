#pragma once

// Scrolling and prefetch tuning, shared by the prefetch planner in the model and
// the month list. GUI-free; re-exported by design/Constants.h.

namespace tembrel::Constants {

inline constexpr double scrollSpeed = 4200; // points per second of an animated programmatic scroll
inline constexpr double minScrollResponse = 0.12;
inline constexpr double maxScrollResponse = 0.55;
inline constexpr double centerAlignmentTolerance = 10;
inline constexpr double scrollIdleDelay = 0.12;
inline constexpr double maxPlausibleScrollVelocity = 20000;
inline constexpr double prefetchMonthHeight =
    320; // nominal month height turning a velocity into months ahead
inline constexpr int prefetchBehindMonths = 2;
inline constexpr int prefetchMinAheadMonths = 4;
inline constexpr int prefetchMaxAheadMonths = 18;
inline constexpr int prefetchTargetRadiusMonths = 5;
inline constexpr int retentionSlackMonths = 6;
// Built months a scroll that never settles (a held key, endless wheeling) may hold, about 10 KB
// each: more than two of the widest wishes (the prefetch ahead and behind, with the slack).
inline constexpr int retentionLimitMonths = 72;
inline constexpr int viewportMonthsEachSide = 2;

} // namespace tembrel::Constants
