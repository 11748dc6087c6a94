#pragma once

#include "anniversaries/Anniversary.h"
#include "anniversaries/AnniversaryCalendarDays.h"

#include <memory>
#include <vector>

// 500 anniversaries spread over the kinds of dates: lunar ones on every month and day (the
// thirtieth included), one in eight in a leap month that exists, Gregorian ones with 02-29, and
// a year of start on half of them.
inline std::vector<tembrel::Anniversary> benchAnniversaries(int count = 500) {
    using namespace tembrel;
    std::vector<Anniversary> list;
    for (int i = 0; i < count; ++i) {
        Anniversary anniversary;
        anniversary.id = QStringLiteral("bench-%1").arg(i);
        anniversary.name = QStringLiteral("纪念日 %1").arg(i);
        const bool lunar = i % 3 != 0;
        const int month = i % 12 + 1;
        anniversary.date = {lunar ? AnniversaryCalendar::lunar : AnniversaryCalendar::solar, month,
                            lunar ? i % 30 + 1 : (month == 2 ? i % 29 + 1 : i % 28 + 1),
                            lunar && i % 8 == 0 && month >= 2 && month <= 11};
        if (i % 2 == 0)
            anniversary.startYear = 1901 + i % 150;
        if (anniversary.date.isLeapMonth)
            anniversary.startYear.reset(); // the start year may lack that leap month
        anniversary.kind = i % 4 == 0 ? AnniversaryKind::birthday : AnniversaryKind::anniversary;
        list.push_back(anniversary);
    }
    return list;
}

// The 500 placed on the calendar once, for benchmarks that mark them in their calendar data, or
// nothing when they run without.
inline std::shared_ptr<const tembrel::AnniversaryDays> benchAnniversaryDays(bool marked) {
    static const auto days = std::make_shared<const tembrel::AnniversaryCalendarDays>(benchAnniversaries());
    return marked ? days : nullptr;
}
