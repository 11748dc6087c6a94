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

// The calendar caches are keyed by year * 12 + month, which is not the month index.
constexpr int firstCacheKey = MonthLayoutIndex::minYear * 12 + 1;

std::optional<std::size_t> cacheSlot(int year, int month) {
    if (month < 1 || month > 12 || year < MonthLayoutIndex::minYear || year > MonthLayoutIndex::maxYear)
        return std::nullopt;
    return std::size_t(year * 12 + month - firstCacheKey);
}

int computeLeadingOffset(int year, int month) {
    const QDate first(year, month, 1);
    return first.isValid() ? first.dayOfWeek() - 1 : 0; // Qt counts Monday 1 ... Sunday 7
}

int computeRowCount(int year, int month) {
    const QDate first(year, month, 1);
    const int days = first.isValid() ? first.daysInMonth() : 30;
    return (days + MonthLayoutIndex::leadingOffset(year, month) + 6) / 7;
}

using MonthTable = std::array<int, MonthLayoutIndex::monthCount>;

MonthTable tableOfAllMonths(int (*compute)(int, int)) {
    MonthTable table{};
    for (int i = MonthLayoutIndex::minIndex; i <= MonthLayoutIndex::maxIndex; ++i) {
        const YearMonth ym = MonthLayoutIndex::yearMonth(i);
        table[*cacheSlot(ym.year, ym.month)] = compute(ym.year, ym.month);
    }
    return table;
}

int cachedOrComputed(const MonthTable& table, int (*compute)(int, int), int year, int month) {
    const auto slot = cacheSlot(year, month);
    return slot ? table[*slot] : compute(year, month);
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
    if (!(f >= lo))
        return lo;
    return f > hi ? hi : int(f);
}

} // namespace

const MonthLayoutIndex& MonthLayoutIndex::shared() {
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
    return CalendarDateRange::clamp((year - minYear) * 12 + (month - 1));
}

int MonthLayoutIndex::todayIndex() {
    const QDate today = Date::now().chinaDate();
    return index(today.year(), today.month());
}

int MonthLayoutIndex::leadingOffset(int year, int month) {
    static const MonthTable cache = tableOfAllMonths(computeLeadingOffset);
    return cachedOrComputed(cache, computeLeadingOffset, year, month);
}

int MonthLayoutIndex::rowCount(int year, int month) {
    static const MonthTable cache = tableOfAllMonths(computeRowCount);
    return cachedOrComputed(cache, computeRowCount, year, month);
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
    const int a = monthIndex(std::max(topY, 0.0) + 0.5);
    const int b = monthIndex(std::max(bottomY - 0.5, 0.5));
    return {std::min(a, b), std::max(a, b)};
}

double MonthLayoutIndex::centerOffsetY(int forMonth, double viewportH) const {
    const int i = CalendarDateRange::clamp(forMonth);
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
    if (std::size_t(i) >= m_rows.size())
        return std::nullopt;
    const YearMonth ym = yearMonth(i);
    const QDate first(ym.year, ym.month, 1);
    const double inMonth = y - topY(i);
    if (inMonth < titleHeight)
        return Date::dayStart(first);
    const int row = flooredInto((inMonth - titleHeight) / rowHeight, 0, m_rows[std::size_t(i)] - 1);
    const int col = flooredInto((x - gridInsetX) / columnPitch, 0, 6);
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
    if (!std::all_of(object.begin(), object.end(), isInteger))
        return rejectUnreadable();

    Rows rows;
    rows.reserve(monthCount);
    for (int i = minIndex; i <= maxIndex; ++i) {
        const QString key = monthTitle(i);
        const QJsonValue value = object.value(key);
        const qint64 r = value.toInteger();
        if (value.isUndefined() || r < 4 || r > 6) {
            systemLog(QStringLiteral("[MonthLayoutIndex] month2rows.json 缺少或非法条目 %1，回退到运行时计算")
                          .arg(key));
            return std::nullopt;
        }
        rows.push_back(int(r));
    }
    return rows;
}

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
