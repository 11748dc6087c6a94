#pragma once

#include "platform/DesktopNotifications.h"
#include "platform/TimeEvents.h"

#include <memory>

namespace tembrel {

class CalendarDataService;
class HolidayDownloader;
class UpdateViewModel;

// What the shell reaches outside the process through: holiday downloads, the update check,
// the platform's time announcements and its notifications. The product takes the live ones; tests give their
// own.
struct AppServices {
    CalendarDataService& calendarData;
    // Without one, only the cached holiday years are used.
    std::shared_ptr<HolidayDownloader> holidayDownloader;
    UpdateViewModel& updates;
    // May be nullptr (the platform announces nothing).
    std::unique_ptr<TimeEvents> timeEvents;
    // May be nullptr (no notices on the desktop; reminders are logged instead).
    std::unique_ptr<DesktopNotifications> notifications;

    static AppServices live();
};

} // namespace tembrel
