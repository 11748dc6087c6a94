/*
 * Computes which month indexes to prepare around a scroll position and the order to fetch them in.
 * dataWindow uses a programmatic target or falls back to requiredRange, reloadWindow widens a
 * range around the live centre, and fetchOrder lists a range outward. The ranges are clamped into
 * the caller's bounds, and no state is kept.
 */
#include "model/MonthPrefetchPlanner.h"

#include <algorithm>
#include <cmath>

namespace tembrel::MonthPrefetchPlanner {

namespace {

int clampInto(int value, IndexRange bounds) {
    return std::min(std::max(value, bounds.lower), bounds.upper);
}

IndexRange clampedRange(int a, int b, IndexRange bounds) {
    return {clampInto(std::min(a, b), bounds), clampInto(std::max(a, b), bounds)};
}

int monthsAhead(double velocityPtPerSec, const Tuning& tuning) {
    if (tuning.maxAhead < 1)
        return 0;
    // The floor of 1.0 prevents a division by zero.
    const double perSecond = std::round(std::abs(velocityPtPerSec) / std::max(tuning.monthHeight, 1.0));
    // Capped before the conversion, so an absurd or non-finite velocity cannot overflow.
    const int passed =
        std::isfinite(perSecond) ? int(std::min(perSecond, double(tuning.maxAhead))) : tuning.maxAhead;
    // maxAhead is applied last, so it wins over minAhead. At height 200 and velocity 1000, passed
    // is 5 and the result 8, if the limits allow it.
    return std::min(std::max(tuning.minAhead, passed + 3), tuning.maxAhead);
}

} // namespace

IndexRange requiredRange(int viewportCenter, double velocityPtPerSec, IndexRange bounds, Tuning tuning) {
    const int ahead = monthsAhead(velocityPtPerSec, tuning);
    const int c = clampInto(viewportCenter, bounds);
    // A velocity of zero counts as forward. Scrolling backward from 50 with 2 behind and 8 ahead
    // gives 52 and 42, which clampedRange puts in order.
    const int dir = velocityPtPerSec < 0 ? -1 : 1;
    const int back = c - std::max(tuning.behind, 0) * dir;
    const int fwd = c + ahead * dir;
    return clampedRange(back, fwd, bounds);
}

IndexRange dataWindow(int viewportCenter, double velocityPtPerSec,
                      std::optional<IndexRange> programmaticTarget, IndexRange bounds, Tuning tuning) {
    if (programmaticTarget)
        return {clampInto(programmaticTarget->lower, bounds), clampInto(programmaticTarget->upper, bounds)};
    return requiredRange(viewportCenter, velocityPtPerSec, bounds, tuning);
}

IndexRange reloadWindow(int liveViewportCenter, IndexRange dataRange, int windowRadius, IndexRange bounds) {
    const int c = clampInto(liveViewportCenter, bounds);
    const int r = std::max(windowRadius, 0);
    // Covers both ranges and the gap between them: 40 ... 45 with centre 60 and radius 10 gives 40
    // ... 70.
    return {clampInto(std::min(dataRange.lower, c - r), bounds),
            clampInto(std::max(dataRange.upper, c + r), bounds)};
}

std::vector<int> fetchOrder(IndexRange range, int center) {
    std::vector<int> order;
    if (range.lower > range.upper)
        return order;
    const int c = clampInto(center, range);
    order.push_back(c);
    // Runs until both sides have left the range, so an off-centre start still reaches the far end:
    // 3 ... 7 around 4 gives 4, 3, 5, 6, 7.
    for (int k = 1; range.contains(c - k) || range.contains(c + k); ++k) {
        if (range.contains(c - k))
            order.push_back(c - k);
        if (range.contains(c + k))
            order.push_back(c + k);
    }
    return order;
}

} // namespace tembrel::MonthPrefetchPlanner
