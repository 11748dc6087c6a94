#pragma once

#include "model/Date.h"

#include <vector>

namespace tembrel::CalendarDateRange {

inline constexpr int minYear = 1901;
inline constexpr int maxYear = 2099;
// Month index: (year - 1901) * 12 + (month - 1).
inline constexpr int minIndex = 0;
inline constexpr int maxIndex = (maxYear - minYear) * 12 + 11;

Date minDate();
Date maxDate();

int clamp(int monthIndex);
// Always a day start between minDate() and maxDate(), inclusive.
Date clamp(Date date);
// The years strictly between 1900 and 2100, in order, repeats kept.
std::vector<int> clampBootstrapYears(const std::vector<int>& years);

} // namespace tembrel::CalendarDateRange
