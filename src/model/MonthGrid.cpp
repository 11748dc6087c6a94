#include "model/MonthGrid.h"

#include "model/MonthLayoutIndex.h"

namespace tembrel {

Weeks buildWeeks(int year, int month, CalendarDataService& service) {
    const Date first = Date::from(year, month, 1).startOfMonth();
    const int lead = MonthLayoutIndex::leadingOffset(year, month);
    const int days = first.endOfMonth().day();
    const int rows = MonthLayoutIndex::rowCount(year, month);
    const Date today = Date::now().startOfDay();
    // One term lookup and one holiday snapshot per grid, so the grid is consistent even when
    // holiday data arrives while it is built.
    const auto terms = service.solarTerms(first);
    const CalendarDataService::HolidayTable holidays = service.holidayTableSnapshot();

    auto weeks = Weeks(std::size_t(rows));
    for (int j = 0; j < rows * 7; ++j) {
        auto& week = weeks[std::size_t(j / 7)];
        const int d = j - lead;
        if (d < 0 || d >= days) {
            week.push_back(DayInfo::placeholder(j));
            continue;
        }
        const Date date = first.addingDays(d);
        const auto termFound = terms.find(date.startOfDay());
        const std::optional<QString> term =
            termFound == terms.end() ? std::nullopt : std::optional<QString>(termFound->second);
        const auto entry = CalendarDataService::holidayEntry(holidays, date);
        const auto shownHoliday = CalendarDataService::holidayNameForDisplay(holidays, date);
        QString lunarText = shownHoliday ? *shownHoliday : term ? *term : service.lunarText(date);
        week.push_back(DayInfo::real(j, date, date.day(), date == today, date.isWeekend(),
                                     std::move(lunarText), term, shownHoliday, entry && entry->isHoliday,
                                     entry && !entry->isHoliday));
    }
    return weeks;
}

MonthBlock buildMonthBlock(int index, CalendarDataService& service) {
    const YearMonth ym = MonthLayoutIndex::yearMonth(index);
    return MonthBlock{MonthLayoutIndex::index(ym.year, ym.month), ym.year, ym.month,
                      buildWeeks(ym.year, ym.month, service)};
}

} // namespace tembrel
