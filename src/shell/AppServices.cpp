/*
 * Assembles the live set of services: the calendar data and update model are shared objects held
 * by reference, while the rest are created here and owned by the result.
 */
#include "shell/AppServices.h"

#include "model/CalendarDataService.h"
#include "platform/TimeEvents.h"
#include "update/NetworkHolidayDownloader.h"
#include "update/UpdateViewModel.h"

namespace tembrel {

AppServices AppServices::live() {
    return {
        .calendarData = CalendarDataService::shared(),
        .holidayDownloader = std::make_shared<NetworkHolidayDownloader>(),
        .updates = UpdateViewModel::shared(),
        .timeEvents = TimeEvents::create(),
        .notifications = DesktopNotifications::create(),
    };
}

} // namespace tembrel
