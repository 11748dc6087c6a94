/*
 * Converts between Julian days and civil dates without applying a time zone, except for a Date,
 * which is first read as China's wall clock and then passed on as separate fields. In the other
 * direction wallMsecs rounds to a millisecond count, from which civilDate takes the day.
 */
#include "model/JulianDayConverter.h"

#include "model/ChinaTimeZone.h"
#include "model/Date.h"
#include "model/FloorDiv.h"

#include <QDate>
#include <cmath>

namespace tembrel::JulianDayConverter {

namespace {

constexpr qint64 msecsPerDay = 86'400'000;
constexpr qint64 unixEpochJulianDayNumber = 2440588;
// y·372 + m·31 + d of 1582-10-14, the last day of the Julian calendar.
constexpr double lastJulianCalendarDay = 588828;

} // namespace

qint64 wallMsecs(double julianDay) {
    constexpr double unixEpochJulianDay = 2440587.5;
    return std::llround((julianDay - unixEpochJulianDay) * double(msecsPerDay));
}

QDate civilDate(double julianDay) {
    // Flooring matters before 1970: Julian day 2440587.25 is -21,600,000 ms, which gives day -1,
    // 1969-12-31.
    return QDate::fromJulianDay(unixEpochJulianDayNumber + floorDiv(wallMsecs(julianDay), msecsPerDay));
}

double julianDay(int year, int month, int day, int hour, int minute, int second) {
    const double d = day + ((second / 60.0 + minute) / 60.0 + hour) / 24.0;
    // 1582-10-15 gives 588829 and is the first day counted as Gregorian.
    const bool gregorian = year * 372.0 + month * 31.0 + std::floor(d) > lastJulianCalendarDay;
    double y = year;
    double m = month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    double n = 0;
    if (gregorian) {
        const double a = std::trunc(y / 100.0);
        n = 2 - a + std::trunc(a / 4.0);
    }
    // For 1970-01-01, y is 1969, m is 13 and n is -13: 2441696 + 428 + 1 - 13 - 1524.5 =
    // 2440587.5.
    return std::trunc(365.25 * (y + 4716)) + std::trunc(30.6001 * (m + 1)) + d + n - 1524.5;
}

double julianDay(Date date) {
    const qint64 local = ChinaTimeZone::shared().localMsecs(date.msecsSinceEpoch());
    const qint64 days = floorDiv(local, msecsPerDay);
    const QDate civil = QDate::fromJulianDay(unixEpochJulianDayNumber + days);
    const int secondOfDay = int((local - days * msecsPerDay) / 1000);
    return julianDay(civil.year(), civil.month(), civil.day(), secondOfDay / 3600, secondOfDay / 60 % 60,
                     secondOfDay % 60);
}

} // namespace tembrel::JulianDayConverter
