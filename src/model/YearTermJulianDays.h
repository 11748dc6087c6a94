#pragma once

#include <QList>

namespace tembrel {

// The year term list of Gregorian year Y: the instants (Beijing-time Julian days) of the 31
// solar terms from 大雪 of December Y−1 to 惊蛰 of March Y+1. Index 2 is 小寒 of January Y and
// index 25 冬至 of December Y, so indices 2…25 are the 24 terms of the year itself.
inline constexpr int yearTermCount = 31;
inline constexpr int firstTermOfYear = 2;
inline constexpr int termsPerYear = 24;

QList<double> yearTermJulianDays(int year);
// Entry `index` of that list alone, computed the same way (bit for bit) at a 31st of the cost.
double yearTermJulianDay(int year, int index);

} // namespace tembrel
