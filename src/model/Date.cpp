/*
 * Turns instants into Chinese civil dates and back by way of ChinaTimeZone, and derives day texts,
 * month bounds and lunar names from them. Calendar steps go from the instant to a QDate, change
 * that, and mostly return through dayStart(), where the zone table settles midnights skipped by a
 * clock change. The lunar texts come from LunarCalendar and fall back to an empty string, the year
 * names to the Gregorian year, when it has no answer.
 */
#include "model/Date.h"

#include "model/ChinaTimeZone.h"
#include "model/LunarCalendar.h"

#include <array>
#include <cmath>

namespace tembrel {

namespace {

constexpr qint64 msecsPerDay = 86'400'000;

const std::array<const char16_t*, 7> weekdayNames = {u"周日", u"周一", u"周二", u"周三",
                                                     u"周四", u"周五", u"周六"};

} // namespace

Date Date::addingSeconds(double seconds) const {
    // Rounded to the nearest millisecond rather than cut: 0.0026 s adds 3 ms.
    return Date(m_msecs + qint64(std::llround(seconds * 1000.0)));
}

const ChinaTimeZone& Date::china() {
    return ChinaTimeZone::shared();
}

QDate Date::chinaDate() const {
    return china().civilDate(m_msecs);
}

Date Date::dayStart(QDate civilDate) {
    if (!civilDate.isValid())
        return now();
    return Date(china().dayStartMsecs(civilDate));
}

Date Date::from(int year, int month, int day) {
    return dayStart(QDate(year, month, day));
}

int Date::weekday() const {
    // Sunday becomes 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7, matching the order of weekdayNames.
    return chinaDate().dayOfWeek() % 7 + 1; // Qt counts Monday = 1 ... Sunday = 7
}

bool Date::isWeekend() const {
    const int w = weekday();
    return w == 1 || w == 7;
}

QString weekdayShortChinese(int weekday) {
    if (weekday < 1 || weekday > 7)
        return QString();
    return QString::fromUtf16(weekdayNames[std::size_t(weekday - 1)]);
}

QString Date::weekdayShortChinese() const {
    return tembrel::weekdayShortChinese(weekday());
}

QString Date::isoDayText() const {
    const QDate civil = chinaDate();
    int year = 0;
    int month = 0;
    int day = 0;
    civil.getDate(&year, &month, &day);
    // The fixed ten characters have room for four year digits; other years go through Qt.
    if (!civil.isValid() || year < 0 || year > 9999)
        return civil.toString(Qt::ISODate);
    // By hand rather than through QDate::toString: this is the holiday table's key, formatted
    // for every day of every month grid.
    QString text(10, u'-');
    // Fills from the right and pads with zeros: put(5, 3, 2) writes 3 at index 6, then 0 at index
    // 5.
    const auto put = [&text](int at, int value, int digits) {
        for (int i = at + digits - 1; i >= at; --i, value /= 10)
            text[i] = QChar(char16_t(u'0' + value % 10));
    };
    put(0, year, 4);
    put(5, month, 2);
    put(8, day, 2);
    return text;
}

Date Date::startOfDay() const {
    return dayStart(chinaDate());
}

Date Date::addingDays(int days) const {
    if (days == 0)
        return *this;
    const QDate civil = chinaDate();
    const QDate target = civil.addDays(days);
    // A shift beyond what QDate can hold leaves the date unchanged.
    if (!target.isValid())
        return *this;
    const Date start = dayStart(civil);
    if (start == *this)
        return dayStart(target);
    const qint64 timeOfDay = china().localMsecs(m_msecs) - china().localMsecs(start.m_msecs);
    // Wall-clock milliseconds since 1970, where 2'440'588 is the Julian day of 1970-01-01: 2
    // January 1970 gives 86,400,000. The zone table then applies the offset in force on the target
    // day, not the one of the starting day.
    const qint64 localMidnight = (target.toJulianDay() - 2'440'588) * msecsPerDay;
    return Date(china().instantAtOrAfterLocal(localMidnight + timeOfDay));
}

Date Date::startOfMonth() const {
    const QDate civil = chinaDate();
    return dayStart(QDate(civil.year(), civil.month(), 1));
}

Date Date::endOfMonth() const {
    const QDate civil = chinaDate();
    // The start of the last day, not the month's final instant: February 2024 gives the start of
    // the 29th.
    return dayStart(QDate(civil.year(), civil.month(), civil.daysInMonth()));
}

QString Date::lunarMonthText() const {
    const auto lunar = LunarCalendar::fromCivilDate(chinaDate());
    return lunar ? LunarCalendar::monthName(lunar->month, lunar->isLeapMonth) : QString();
}

QString Date::lunarDayText() const {
    const auto lunar = LunarCalendar::fromCivilDate(chinaDate());
    return lunar ? LunarCalendar::dayName(lunar->day) : QString();
}

QString Date::lunarDisplayText() const {
    const auto lunar = LunarCalendar::fromCivilDate(chinaDate());
    if (!lunar)
        return QString();
    // The first day of a lunar month shows the month's name in place of its day name, marking
    // where the month begins.
    return lunar->day == 1 ? LunarCalendar::monthName(lunar->month, lunar->isLeapMonth)
                           : LunarCalendar::dayName(lunar->day);
}

int Date::lunarYearOrGregorian() const {
    const QDate civil = chinaDate();
    const auto lunar = LunarCalendar::fromCivilDate(civil);
    return lunar ? lunar->lunarYear : civil.year();
}

QString Date::yearGanZhi() const {
    return LunarCalendar::ganZhi(lunarYearOrGregorian());
}

QString Date::zodiac() const {
    return LunarCalendar::zodiac(lunarYearOrGregorian());
}

} // namespace tembrel
