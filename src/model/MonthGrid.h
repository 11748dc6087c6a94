#pragma once

#include "model/CalendarDataService.h"
#include "model/MonthBlock.h"

namespace tembrel {

// The grid of a month: Monday-first weeks with blanks before day 1 and after the last day,
// each day with its lunar text, solar term and holiday marks from the annotation service, the
// mark of the user's anniversaries and the dots of the subscribed calendars' events.
// Depends only on (year, month), today and the service's tables; safe on any thread.
Weeks buildWeeks(int year, int month, CalendarDataService& service = CalendarDataService::shared());

// The block of a month index (clamped into the supported range).
MonthBlock buildMonthBlock(int index, CalendarDataService& service = CalendarDataService::shared());

} // namespace tembrel
