#pragma once

#include "model/CalendarDateRange.h"
#include "model/Date.h"
#include "model/GridGeometry.h"
#include "model/IndexRange.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace tembrel {

struct YearMonth {
    int year = 0;
    int month = 0;
    friend constexpr bool operator==(YearMonth, YearMonth) = default;
};

// Where every month 1901-01 ... 2099-12 sits on the panel's one continuous canvas, known
// before any month is built: week rows, top y of each month, and the geometric queries of
// scrolling and dragging. Immutable once created; safe to read from any thread.
class MonthLayoutIndex {
public:
    static constexpr double titleRowHeight = 18;
    static constexpr double titleBottomSpacing = 0;
    static constexpr double titleHeight = titleRowHeight + titleBottomSpacing;
    static constexpr double rowBoxHeight = Constants::rowBoxHeight;
    static constexpr double rowGap = Constants::rowGap;
    static constexpr double rowHeight = Constants::rowHeight;
    static constexpr double monthGap = Constants::monthGap;
    static constexpr double viewportHeight = Constants::scrollViewportHeight;
    static constexpr double gridInsetX = Constants::contentPaddingH;
    static constexpr double columnPitch = Constants::columnPitch;
    static constexpr int windowRadius = 10;
    static constexpr int minIndex = CalendarDateRange::minIndex;
    static constexpr int maxIndex = CalendarDateRange::maxIndex;
    static constexpr int monthCount = maxIndex - minIndex + 1;
    static constexpr int minYear = CalendarDateRange::minYear;
    static constexpr int maxYear = CalendarDateRange::maxYear;

    // Rows from the compiled-in month2rows.json, or computed when it is missing or incomplete.
    static const MonthLayoutIndex& shared();
    explicit MonthLayoutIndex(std::vector<int> rows);

    const std::vector<int>& rows() const { return m_rows; }
    const std::vector<double>& ys() const { return m_ys; }
    double totalHeight() const { return m_totalHeight; }

    static constexpr double heightOfRows(int rows) {
        return titleHeight + rowBoxHeight * rows + rowGap * (rows > 1 ? rows - 1 : 0) + monthGap;
    }

    static YearMonth yearMonth(int index);
    static int index(int year, int month);
    static int todayIndex();
    static int rowCount(int year, int month);
    static int leadingOffset(int year, int month);
    static int leadingOffset(int monthIndex);
    static QString monthTitle(int year, int month);
    static QString monthTitle(int index);
    static IndexRange window(int aroundIndex, int radius = windowRadius);

    // Outside the index: the height of 5 rows, and top 0.
    double height(int index) const;
    double topY(int index) const;
    // The month whose band holds y; a y on a boundary belongs to the month starting there.
    int monthIndex(double atCenterY) const;
    IndexRange visibleIndexRange(double topY, double bottomY) const;
    double centerOffsetY(int forMonth, double viewportH) const;
    double maxOffsetY(double viewportH) const;
    double clampOffsetY(double y, double viewportH) const;
    // The day under a canvas point: a title band gives day 1, blanks the nearest day.
    std::optional<Date> nearestDate(double x, double y) const;

    static std::optional<std::vector<int>> loadRowsFromBundle();
    // Parses a month2rows.json file; logs why and gives nothing unless every month is there.
    static std::optional<std::vector<int>> loadRows(const QString& path);
    static std::vector<int> computeRows();

private:
    std::vector<int> m_rows;
    std::vector<double> m_ys;
    double m_totalHeight = 0;
};

} // namespace tembrel
