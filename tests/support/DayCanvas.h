#pragma once

#include "model/Date.h"
#include "model/MonthLayoutIndex.h"

#include <QPointF>

namespace tembrel::test {

// The middle of a day's cell on the month list's canvas: x from the list's left edge, y
// downwards from the top of January 1901.
inline QPointF dayCellCentre(Date day) {
    const MonthLayoutIndex& layout = MonthLayoutIndex::shared();
    const int index = MonthLayoutIndex::index(day.year(), day.month());
    const int cell = MonthLayoutIndex::leadingOffset(index) + day.day() - 1;
    return {MonthLayoutIndex::gridInsetX + (cell % 7 + 0.5) * MonthLayoutIndex::columnPitch,
            layout.topY(index) + MonthLayoutIndex::titleHeight + (cell / 7) * MonthLayoutIndex::rowHeight +
                MonthLayoutIndex::rowBoxHeight / 2};
}

} // namespace tembrel::test
