/*
 * Keeps dates and month indexes within the supported years: out-of-range input moves to the
 * nearest edge, whereas out-of-range bootstrap years are dropped.
 */
#include "model/CalendarDateRange.h"

#include <algorithm>

namespace tembrel::CalendarDateRange {

Date minDate() {
    static const Date date = Date::from(minYear, 1, 1);
    return date;
}

Date maxDate() {
    static const Date date = Date::from(maxYear, 12, 31);
    return date;
}

int clamp(int monthIndex) {
    // The last index is (2099 - 1901) * 12 + 11 = 2387, so 2400 gives 2387 and -1 gives 0.
    return std::min(std::max(monthIndex, minIndex), maxIndex);
}

Date clamp(Date date) {
    const Date start = date.startOfDay();
    if (start < minDate())
        return minDate();
    if (start > maxDate())
        return maxDate();
    return start;
}

std::vector<int> clampBootstrapYears(const std::vector<int>& years) {
    std::vector<int> kept;
    std::copy_if(years.begin(), years.end(), std::back_inserter(kept),
                 [](int y) { return y > 1900 && y < 2100; });
    return kept;
}

} // namespace tembrel::CalendarDateRange
