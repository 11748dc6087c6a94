#pragma once

#include "model/DayInfo.h"

#include <QString>
#include <vector>

namespace tembrel {

using Weeks = std::vector<std::vector<DayInfo>>;

// One month's grid: week rows of 7 cells, top to bottom, grid indexes 0, 1, 2 ... row-major.
struct MonthBlock {
    int index = 0; // the month index
    int year = 0;
    int month = 0;
    Weeks weeks;

    int id() const { return index; }
    QString title() const;

    friend bool operator==(const MonthBlock&, const MonthBlock&) = default;
};

} // namespace tembrel
