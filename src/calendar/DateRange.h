#pragma once

#include "model/Date.h"

#include <algorithm>

namespace tembrel {

// A closed range of days, both bounds day starts.
struct DateRange {
    Date lower;
    Date upper;

    // The days from the earlier to the later of two instants.
    static DateRange between(Date a, Date b) {
        const Date x = a.startOfDay();
        const Date y = b.startOfDay();
        return {std::min(x, y), std::max(x, y)};
    }

    bool contains(Date day) const { return lower <= day && day <= upper; }
    friend bool operator==(const DateRange&, const DateRange&) = default;
};

} // namespace tembrel
