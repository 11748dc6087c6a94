#pragma once

#include <QString>

namespace tembrel {

// One day's holiday record as the month grid shows it.
struct HolidayEntry {
    QString name;     // the holiday's name as the data gives it
    bool isHoliday{}; // true: a day off; false: a make-up working day

    friend bool operator==(const HolidayEntry&, const HolidayEntry&) = default;
};

} // namespace tembrel
