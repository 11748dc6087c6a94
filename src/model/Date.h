#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <compare>
#include <cstddef>
#include <functional>

namespace tembrel {

class ChinaTimeZone;

// An instant (milliseconds since the Unix epoch). Every calendar reading is taken in
// China's civil time on a Monday-first Gregorian calendar, whatever the machine's
// settings; a calendar day is the instant of its start there ("day start").
class Date {
public:
    constexpr Date() = default;
    static constexpr Date fromMsecsSinceEpoch(qint64 msecs) { return Date(msecs); }
    static Date now(); // from Clock::current()

    constexpr qint64 msecsSinceEpoch() const { return m_msecs; }
    double secondsSinceEpoch() const { return double(m_msecs) / 1000.0; }
    Date addingSeconds(double seconds) const;
    double secondsSince(Date other) const { return double(m_msecs - other.m_msecs) / 1000.0; }

    friend constexpr auto operator<=>(Date, Date) = default;

    static const ChinaTimeZone& china();

    // The civil day containing this instant in China.
    QDate chinaDate() const;
    // The day start of a civil day; an invalid day gives now, like from().
    static Date dayStart(QDate civilDate);
    // 00:00 China time of that day (01:00 on the days when midnight did not exist);
    // components that do not make a date give now.
    static Date from(int year, int month, int day);

    int year() const { return chinaDate().year(); }
    int month() const { return chinaDate().month(); }
    int day() const { return chinaDate().day(); }
    // 1 = Sunday, 2 = Monday, ..., 7 = Saturday.
    int weekday() const;
    bool isWeekend() const;
    QString weekdayShortChinese() const;
    QString isoDayText() const;

    Date startOfDay() const;
    // Moves by calendar days keeping the wall-clock time; a day start stays a day start.
    Date addingDays(int days) const;
    Date startOfMonth() const;
    Date endOfMonth() const;

    QString lunarMonthText() const;
    QString lunarDayText() const;
    QString lunarDisplayText() const;
    // Named from the lunar year (the year that begins on 正月初一), so that the days
    // before the lunar new year keep the previous year's name.
    QString yearGanZhi() const;
    QString zodiac() const;

private:
    explicit constexpr Date(qint64 msecs) : m_msecs(msecs) {}
    int lunarYearOrGregorian() const;

    qint64 m_msecs = 0;
};

// Chinese short weekday names by weekday number (1 = Sunday).
QString weekdayShortChinese(int weekday);

} // namespace tembrel

template <> struct std::hash<tembrel::Date> {
    std::size_t operator()(tembrel::Date date) const noexcept {
        return std::hash<qint64>{}(date.msecsSinceEpoch());
    }
};

inline std::size_t qHash(tembrel::Date date, std::size_t seed = 0) noexcept {
    return qHash(date.msecsSinceEpoch(), seed);
}
