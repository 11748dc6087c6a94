#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace tembrel {

struct LunarDate {
    int lunarYear = 0; // Gregorian year in which this lunar year's first day falls
    int month = 0;     // 1 = 正月
    bool isLeapMonth = false;
    int day = 0;       // 1 ... 30
    int monthDays = 0; // 29 or 30
};

// The Chinese lunisolar calendar from the Hong Kong Observatory month table: a binary
// search over month starts, immutable and thread-safe. Covers 1900-12-22 ... 2101-01-28.
namespace LunarCalendar {

std::optional<LunarDate> fromCivilDate(QDate civilDate);

// A month of a lunar year as the table gives it.
struct LunarMonth {
    QDate firstDay;
    int days = 0; // 29 or 30
};
// The month of a lunar year, or nothing when that year has no such month (a leap month the
// year lacks) or the table does not reach it. Constant time.
std::optional<LunarMonth> lunarMonth(int lunarYear, int month, bool isLeapMonth);
// The leap month of a lunar year (2 ... 11), or 0 when it has none or the table lacks the year.
int leapMonthOf(int lunarYear);

// 正月 二月 … 十一月 腊月; a leap month is 闰 + the name.
QString monthName(int month, bool isLeapMonth);
// 初一 … 三十; other numbers in decimal.
QString dayName(int day);
// Sexagenary name and zodiac animal of a year, counted so that 1984 is 甲子 and 鼠.
QString ganZhi(int year);
QString zodiac(int year);

} // namespace LunarCalendar

} // namespace tembrel
