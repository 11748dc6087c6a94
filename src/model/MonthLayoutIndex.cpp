/*
 * Turns a table of week rows per month into bands stacked on one vertical canvas, and answers
 * scroll and hit-test queries from it. shared() takes the table from the bundled JSON or, failing
 * that, from computeRows(). The constructor sums the band heights into m_ys and m_totalHeight,
 * which the geometric queries then only read. The conversions between a month index, counted in
 * months from January of minYear, and a year and month clamp into the supported range.
 */
#include "model/MonthLayoutIndex.h"

#include "model/SystemLog.h"

#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <cmath>

namespace tembrel {

namespace {

using Rows = std::vector<int>;

// Gregorian arithmetic rather than QDate: views and commands ask for every month they lay out,
// and a table of all months cost a command more than the month it prints.
bool isMonth(int year, int month) {
    return year >= 1 && month >= 1 && month <= 12;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Needs a month in 1 ... 12, since it indexes the table directly; rowCount checks isMonth first.
int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

std::optional<Rows> rejectUnreadable() {
    systemLog(QStringLiteral("[MonthLayoutIndex] month2rows.json 缺失或解析失败，回退到运行时计算"));
    return std::nullopt;
}

bool isInteger(const QJsonValue& value) {
    const double number = value.toDouble();
    return value.isDouble() && std::trunc(number) == number && std::abs(number) < 1e9;
}

// floor(v) clamped to lo ... hi; NaN gives lo.
int flooredInto(double v, int lo, int hi) {
    const double f = std::floor(v);
    // Written as a negation because every comparison with NaN is false; f < lo would let NaN
    // through to the int conversion. Both bounds are tested before converting, so a huge value
    // cannot overflow.
    if (!(f >= lo))
        return lo;
    return f > hi ? hi : int(f);
}

} // namespace

const MonthLayoutIndex& MonthLayoutIndex::shared() {
    // A function-local static is initialized once even when several threads make the first call;
    // the others wait for it.
    static const MonthLayoutIndex instance = [] {
        auto rows = loadRowsFromBundle();
        return MonthLayoutIndex(rows ? std::move(*rows) : computeRows());
    }();
    return instance;
}

MonthLayoutIndex::MonthLayoutIndex(std::vector<int> rows) : m_rows(std::move(rows)) {
    m_ys.reserve(m_rows.size());
    double y = 0;
    for (const int r : m_rows) {
        // Each top is the sum of the bands before it: rows {5, 6} give tops 0 and heightOfRows(5).
        m_ys.push_back(y);
        y += heightOfRows(r);
    }
    m_totalHeight = m_rows.empty() ? heightOfRows(5) : m_ys.back() + heightOfRows(m_rows.back());
}

YearMonth MonthLayoutIndex::yearMonth(int index) {
    const int i = CalendarDateRange::clamp(index);
    return {i / 12 + minYear, i % 12 + 1};
}

int MonthLayoutIndex::index(int year, int month) {
    // A month outside 1 ... 12 carries into the neighbouring year before the clamp: month 13 is
    // the next January, month 0 the previous December.
    return CalendarDateRange::clamp((year - minYear) * 12 + (month - 1));
}

int MonthLayoutIndex::todayIndex() {
    const QDate today = Date::now().chinaDate();
    return index(today.year(), today.month());
}

int MonthLayoutIndex::leadingOffset(int year, int month) {
    if (!isMonth(year, month))
        return 0;
    // The weekday of the month's first day (Sakamoto's method), Monday 0 ... Sunday 6.
    static constexpr std::array<int, 12> shift{0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the previous year, so that a leap day shifts only the months
    // after it.
    const int y = month < 3 ? year - 1 : year;
    const int sundayFirst = (y + y / 4 - y / 100 + y / 400 + shift[month - 1] + 1) % 7;
    // Turns Sunday 0 into Monday 0. For September 2024 the sum is 2520, so sundayFirst is 0 and
    // the offset 6.
    return (sundayFirst + 6) % 7;
}

int MonthLayoutIndex::rowCount(int year, int month) {
    const int days = isMonth(year, month) ? daysInMonth(year, month) : 30;
    // Rounds up to whole weeks: September 2024 gives (30 + 6 + 6) / 7 = 6 rows. An invalid month
    // counts as 30 days with no offset, which gives 5.
    return (days + leadingOffset(year, month) + 6) / 7;
}

int MonthLayoutIndex::leadingOffset(int monthIndex) {
    const YearMonth ym = yearMonth(monthIndex);
    return leadingOffset(ym.year, ym.month);
}

QString MonthLayoutIndex::monthTitle(int year, int month) {
    return QString::asprintf("%04d-%02d", year, month);
}

QString MonthLayoutIndex::monthTitle(int index) {
    const YearMonth ym = yearMonth(index);
    return monthTitle(ym.year, ym.month);
}

IndexRange MonthLayoutIndex::window(int aroundIndex, int radius) {
    const int c = CalendarDateRange::clamp(aroundIndex);
    const int r = std::max(radius, 0);
    // Near an end of the range the window gets shorter rather than shifting inward.
    return {std::max(c - r, minIndex), std::min(c + r, maxIndex)};
}

double MonthLayoutIndex::height(int index) const {
    const bool inside = index >= 0 && std::size_t(index) < m_rows.size();
    return heightOfRows(inside ? m_rows[std::size_t(index)] : 5);
}

double MonthLayoutIndex::topY(int index) const {
    const bool inside = index >= 0 && std::size_t(index) < m_ys.size();
    return inside ? m_ys[std::size_t(index)] : 0;
}

// Binary search for the first month whose bottom edge lies beyond y. A y above the canvas ends at
// minIndex, one past its end at maxIndex.
int MonthLayoutIndex::monthIndex(double atCenterY) const {
    int lo = minIndex;
    int hi = maxIndex;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (atCenterY >= topY(mid) + height(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

IndexRange MonthLayoutIndex::visibleIndexRange(double topY, double bottomY) const {
    // The half-point insets keep a month that merely touches the viewport edge out of the range: a
    // bottomY equal to a month's top yields the month before it.
    const int a = monthIndex(std::max(topY, 0.0) + 0.5);
    const int b = monthIndex(std::max(bottomY - 0.5, 0.5));
    return {std::min(a, b), std::max(a, b)};
}

double MonthLayoutIndex::centerOffsetY(int forMonth, double viewportH) const {
    const int i = CalendarDateRange::clamp(forMonth);
    // Can be negative or too large near the ends of the canvas; clampOffsetY limits such an
    // offset.
    return topY(i) + height(i) / 2 - viewportH / 2;
}

double MonthLayoutIndex::maxOffsetY(double viewportH) const {
    return std::max(m_totalHeight - viewportH, 0.0);
}

double MonthLayoutIndex::clampOffsetY(double y, double viewportH) const {
    return std::min(std::max(y, 0.0), maxOffsetY(viewportH));
}

std::optional<Date> MonthLayoutIndex::nearestDate(double x, double y) const {
    const int i = monthIndex(y);
    // The constructor accepts a table of any length, so the found index may lie past its end.
    if (std::size_t(i) >= m_rows.size())
        return std::nullopt;
    const YearMonth ym = yearMonth(i);
    const QDate first(ym.year, ym.month, 1);
    const double inMonth = y - topY(i);
    if (inMonth < titleHeight)
        return Date::dayStart(first);
    const int row = flooredInto((inMonth - titleHeight) / rowHeight, 0, m_rows[std::size_t(i)] - 1);
    const int col = flooredInto((x - gridInsetX) / columnPitch, 0, 6);
    // With an offset of 6, row 1 and column 0 give day 7 + 0 - 6 + 1 = 2; row 0 and column 0 give
    // -5, clamped to day 1.
    const int day = std::clamp(row * 7 + col - leadingOffset(ym.year, ym.month) + 1, 1, first.daysInMonth());
    return CalendarDateRange::clamp(Date::dayStart(first.addDays(day - 1)));
}

std::optional<std::vector<int>> MonthLayoutIndex::loadRowsFromBundle() {
    return loadRows(QStringLiteral(":/month2rows.json"));
}

std::optional<std::vector<int>> MonthLayoutIndex::loadRows(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return rejectUnreadable();
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return rejectUnreadable();
    const QJsonObject object = document.object();
    // Checks the whole object, so one fraction or string rejects the file even under a key that
    // names no month.
    if (!std::all_of(object.begin(), object.end(), isInteger))
        return rejectUnreadable();

    Rows rows;
    rows.reserve(monthCount);
    for (int i = minIndex; i <= maxIndex; ++i) {
        const QString key = monthTitle(i);
        const QJsonValue value = object.value(key);
        const qint64 r = value.toInteger();
        // A month spans 4 rows (28 days from a Monday) to 6 (31 days after 6 blanks). One bad
        // entry discards the whole table.
        if (value.isUndefined() || r < 4 || r > 6) {
            systemLog(QStringLiteral("[MonthLayoutIndex] month2rows.json 缺少或非法条目 %1，回退到运行时计算")
                          .arg(key));
            return std::nullopt;
        }
        rows.push_back(int(r));
    }
    return rows;
}

// Fills the rows in index order, as loadRows does, because height() and topY() use the month index
// as the vector position.
std::vector<int> MonthLayoutIndex::computeRows() {
    Rows rows;
    rows.reserve(monthCount);
    for (int i = minIndex; i <= maxIndex; ++i) {
        const YearMonth ym = yearMonth(i);
        rows.push_back(rowCount(ym.year, ym.month));
    }
    return rows;
}

} // namespace tembrel
