#pragma once

#include "model/HolidayPayload.h"

namespace tembrel {

// Where a year's arrangement came from, weakest first.
enum class HolidaySource {
    bundle,   // the copy of the dataset compiled into the program
    cache,    // a download of an earlier run
    download, // a download of this run
};

// The arrangement the calendar shows for one year of the dataset.
struct HolidayYear {
    HolidayPayload document;
    HolidaySource source{};

    // The dataset publishes a year as a placeholder without days until the State Council has
    // announced it.
    bool isPublished() const { return !document.days.empty(); }

    friend bool operator==(const HolidayYear&, const HolidayYear&) = default;
};

} // namespace tembrel
