#pragma once

#include <QDate>

namespace tembrel {

class Date;

// Civil date and time to Julian day. The result is on the scale of the clock reading given:
// fed China's wall clock, it is the "Beijing-time" Julian day that the solar terms use.
namespace JulianDayConverter {

inline constexpr double J2000 = 2451545.0;

// Proleptic Julian calendar before 1582-10-15, Gregorian from then on.
double julianDay(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// The wall-clock reading of the instant in China, so a day start gives a JD ending in .5.
double julianDay(Date date);
// Wall-clock milliseconds since 1970 on the Julian day's own scale, cut to the millisecond: a Julian
// day carries no finer precision, and deriving day and time from one count keeps them consistent.
qint64 wallMsecs(double julianDay);
// The civil day on which a Beijing-time Julian day falls, cut to the millisecond first, so that an
// instant seconds before midnight stays on its own day.
QDate civilDate(double julianDay);

} // namespace JulianDayConverter

} // namespace tembrel
