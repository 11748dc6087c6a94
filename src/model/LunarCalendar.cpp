/*
 * Converts between civil dates and lunar ones with a generated table of lunar months, and names
 * lunar months, days and years. A civil date is found by binary search over the months' start
 * days, so the rows must be in ascending order. A lunar month is found through LunarYearIndex,
 * which is built once from the same rows. Both lookups return nothing for what the table does not
 * cover.
 */
#include "model/LunarCalendar.h"

#include "model/generated/LunarMonthTable.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tembrel::LunarCalendar {

namespace {

const std::array<const char16_t*, 12> monthNames = {u"正月", u"二月", u"三月", u"四月", u"五月",   u"六月",
                                                    u"七月", u"八月", u"九月", u"十月", u"十一月", u"腊月"};
const std::array<const char16_t*, 30> lunarDayNames = {
    u"初一", u"初二", u"初三", u"初四", u"初五", u"初六", u"初七", u"初八", u"初九", u"初十",
    u"十一", u"十二", u"十三", u"十四", u"十五", u"十六", u"十七", u"十八", u"十九", u"二十",
    u"廿一", u"廿二", u"廿三", u"廿四", u"廿五", u"廿六", u"廿七", u"廿八", u"廿九", u"三十"};
const std::array<const char16_t*, 10> stems = {u"甲", u"乙", u"丙", u"丁", u"戊",
                                               u"己", u"庚", u"辛", u"壬", u"癸"};
const std::array<const char16_t*, 12> branches = {u"子", u"丑", u"寅", u"卯", u"辰", u"巳",
                                                  u"午", u"未", u"申", u"酉", u"戌", u"亥"};
const std::array<const char16_t*, 12> animals = {u"鼠", u"牛", u"虎", u"兔", u"龙", u"蛇",
                                                 u"马", u"羊", u"猴", u"鸡", u"狗", u"猪"};

int positiveRemainder(int value, int modulus) {
    // The remainder in C++ takes the sign of the value, so -1 % 60 is -1; adding the modulus turns
    // it into 59, a valid index.
    return ((value % modulus) + modulus) % modulus;
}

// Where each lunar year's rows begin in the table, and its leap month, so that a month is found
// by arithmetic rather than by a search.
class LunarYearIndex {
public:
    static const LunarYearIndex& shared() {
        // Built at the first call and constant afterwards; C++ makes the initialisation of a local
        // static happen once even when threads race.
        static const LunarYearIndex index;
        return index;
    }

    const generated::LunarMonthRow* find(int lunarYear, int month, bool isLeapMonth) const {
        const Year* year = yearOf(lunarYear);
        if (year == nullptr || month < 1 || month > 12)
            return nullptr;
        // A leap month follows the regular month of the same number and pushes later months down
        // one row. With leap month 6, regular month 6 is at offset 5, leap 6 at offset 6 and month
        // 7 at offset 7.
        const bool afterLeap =
            year->leapMonth != 0 && (month > year->leapMonth || (month == year->leapMonth && isLeapMonth));
        const int row = year->firstMonthRow + (month - 1) + (afterLeap ? 1 : 0);
        const auto& rows = generated::lunarMonthRows;
        if (row < 0 || row >= int(rows.size()))
            return nullptr;
        const generated::LunarMonthRow& found = rows[std::size_t(row)];
        // The computed row may belong to something else: asking for a leap month 3 in a year
        // without one lands on the regular month 3. Comparing all three fields turns such requests
        // into nothing.
        if (found.lunarYear != lunarYear || found.month != month || found.leap != isLeapMonth)
            return nullptr;
        return &found;
    }

    int leapMonthOf(int lunarYear) const {
        // 0 stands both for a year without a leap month and for a year outside the table.
        const Year* year = yearOf(lunarYear);
        return year == nullptr ? 0 : year->leapMonth;
    }

private:
    struct Year {
        int firstMonthRow = 0; // where 正月 is or would be; the table starts inside its first year
        int leapMonth = 0;
    };

    LunarYearIndex() {
        const auto& rows = generated::lunarMonthRows;
        m_firstYear = rows.front().lunarYear;
        m_years.resize(std::size_t(rows.back().lunarYear - m_firstYear + 1));
        // One less than the first year, so that row 0 also counts as the start of a new year.
        int previousYear = m_firstYear - 1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Year& year = m_years[std::size_t(rows[i].lunarYear - m_firstYear)];
            // If the table began with month 11, firstMonthRow would be 0 - 10 = -10: month 11 then
            // maps to row 0, and month 1 to a negative row that find refuses.
            if (rows[i].lunarYear != previousYear) // no leap month comes before a year's first row
                year.firstMonthRow = int(i) - (rows[i].month - 1);
            if (rows[i].leap)
                year.leapMonth = rows[i].month;
            previousYear = rows[i].lunarYear;
        }
    }

    const Year* yearOf(int lunarYear) const {
        if (lunarYear < m_firstYear || lunarYear >= m_firstYear + int(m_years.size()))
            return nullptr;
        return &m_years[std::size_t(lunarYear - m_firstYear)];
    }

    int m_firstYear = 0;
    std::vector<Year> m_years;
};

} // namespace

std::optional<LunarDate> fromCivilDate(QDate civilDate) {
    if (!civilDate.isValid())
        return std::nullopt;
    const auto& rows = generated::lunarMonthRows;
    const qint64 jdn = civilDate.toJulianDay();
    // Finds the first month that starts after the day, so the row before it is the month the day
    // belongs to. A day equal to a start belongs to the month that starts there.
    auto after =
        std::upper_bound(rows.begin(), rows.end(), jdn, [](qint64 day, const generated::LunarMonthRow& row) {
            return day < row.startJulianDay;
        });
    // The day lies before the table's first month, and there is no previous row to step back to.
    if (after == rows.begin())
        return std::nullopt;
    const generated::LunarMonthRow& row = *std::prev(after);
    const int day = int(jdn - row.startJulianDay) + 1;
    // A day past the end of the table still finds the last row, so its length has to be checked:
    // day 31 of a 30-day month is refused.
    if (day > row.days)
        return std::nullopt;
    return LunarDate{row.lunarYear, row.month, row.leap, day, row.days};
}

std::optional<LunarMonth> lunarMonth(int lunarYear, int month, bool isLeapMonth) {
    const generated::LunarMonthRow* row = LunarYearIndex::shared().find(lunarYear, month, isLeapMonth);
    if (row == nullptr)
        return std::nullopt;
    return LunarMonth{QDate::fromJulianDay(row->startJulianDay), row->days};
}

int leapMonthOf(int lunarYear) {
    return LunarYearIndex::shared().leapMonthOf(lunarYear);
}

QString monthName(int month, bool isLeapMonth) {
    // A number out of range is returned as digits, which keeps the array index below within
    // bounds.
    if (month < 1 || month > 12)
        return QString::number(month);
    const QString name = QString::fromUtf16(monthNames[std::size_t(month - 1)]);
    return isLeapMonth ? QStringLiteral("闰") + name : name;
}

QString dayName(int day) {
    if (day < 1 || day > 30)
        return QString::number(day);
    return QString::fromUtf16(lunarDayNames[std::size_t(day - 1)]);
}

QString ganZhi(int year) {
    // Year 4 begins a cycle of 60. For 2026, 2022 leaves 42, so the stem is index 2 and the branch
    // index 6: 丙午.
    const int k = positiveRemainder(year - 4, 60);
    return QString::fromUtf16(stems[std::size_t(k % 10)]) + QString::fromUtf16(branches[std::size_t(k % 12)]);
}

QString zodiac(int year) {
    // Uses the same offset as ganZhi, so animal and branch agree: 2026 gives index 6, 马, beside
    // the branch 午.
    return QString::fromUtf16(animals[std::size_t(positiveRemainder(year - 4, 12))]);
}

} // namespace tembrel::LunarCalendar
