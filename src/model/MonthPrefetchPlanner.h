#pragma once

#include "model/IndexRange.h"
#include "model/ScrollTuning.h"

#include <optional>
#include <vector>

namespace tembrel {

// Which months to build ahead of the scroll position, and in what order. Pure functions.
namespace MonthPrefetchPlanner {

struct Tuning {
    int behind = Constants::prefetchBehindMonths;
    int minAhead = Constants::prefetchMinAheadMonths;
    int maxAhead = Constants::prefetchMaxAheadMonths;
    double monthHeight = Constants::prefetchMonthHeight; // turns a velocity into months ahead
};

// A few months behind the centre and more ahead of it in the scroll direction, the faster
// the scroll the further ahead.
IndexRange requiredRange(int viewportCenter, double velocityPtPerSec, IndexRange bounds, Tuning tuning = {});
// During a programmatic scroll the target range, else requiredRange.
IndexRange dataWindow(int viewportCenter, double velocityPtPerSec,
                      std::optional<IndexRange> programmaticTarget, IndexRange bounds, Tuning tuning = {});
// dataRange widened to windowRadius months on either side of the live centre.
IndexRange reloadWindow(int liveViewportCenter, IndexRange dataRange, int windowRadius, IndexRange bounds);
// Every index of the range once: the centre first, then outward, lower side first.
std::vector<int> fetchOrder(IndexRange range, int center);

} // namespace MonthPrefetchPlanner

} // namespace tembrel
