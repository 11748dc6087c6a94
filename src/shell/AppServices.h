#pragma once

#include "platform/TimeEvents.h"

#include <memory>

namespace tembrel {

class CalendarDataService;
class HolidayDownloader;
class UpdateViewModel;

// What the shell reaches outside the process through: holiday downloads, the update check and
// the platform's time announcements. The product takes the live ones; tests give their own.
struct AppServices {
    CalendarDataService& calendarData;
    // Without one, only the cached holiday years are used.
    std::shared_ptr<HolidayDownloader> holidayDownloader;
    UpdateViewModel& updates;
    // May be nullptr (the platform announces nothing).
    std::unique_ptr<TimeEvents> timeEvents;

    static AppServices live();
};

} // namespace tembrel
