#include "model/MonthGrid.h"

#include "model/AnniversaryDays.h"
#include "model/EventDays.h"
#include "model/MonthLayoutIndex.h"

namespace tembrel {

Weeks buildWeeks(int year, int month, CalendarDataService& service) {
    const Date first = Date::from(year, month, 1).startOfMonth();
    const QDate firstDay = first.chinaDate();
    const int lead = MonthLayoutIndex::leadingOffset(year, month);
    const int days = first.endOfMonth().day();
    const int rows = MonthLayoutIndex::rowCount(year, month);
    const Date today = Date::now().startOfDay();
    // One term lookup and one holiday snapshot per grid, so the grid is consistent even when
    // holiday data arrives while it is built.
    const auto terms = service.solarTerms(first);
    const CalendarDataService::HolidaySnapshot snapshot = service.holidayTableSnapshot();
    const CalendarDataService::HolidayTable& holidays = *snapshot;
    const CalendarDataService::AnniversarySnapshot anniversaries = service.anniversarySnapshot();
    const CalendarDataService::EventSnapshot events = service.eventSnapshot();
    // One pass over the feeds for the whole month rather than one per day.
    const std::vector<EventDots> dots =
        events ? events->dots(firstDay, firstDay.addDays(days - 1)) : std::vector<EventDots>();

    auto weeks = Weeks(std::size_t(rows));
    for (int j = 0; j < rows * 7; ++j) {
        auto& week = weeks[std::size_t(j / 7)];
        const int d = j - lead;
        if (d < 0 || d >= days) {
            week.push_back(DayInfo::placeholder(j));
            continue;
        }
        const QDate civil = firstDay.addDays(d);
        const Date date = Date::dayStart(civil);
        const auto termFound = terms.find(date);
        const std::optional<QString> term =
            termFound == terms.end() ? std::nullopt : std::optional<QString>(termFound->second);
        // Only a day off can show a name; without holiday data there is nothing to look up.
        const auto entry =
            holidays.empty() ? std::nullopt : CalendarDataService::holidayEntry(holidays, date);
        const auto shownHoliday = entry && entry->isHoliday
                                      ? CalendarDataService::holidayNameForDisplay(holidays, date)
                                      : std::nullopt;
        QString lunarText = shownHoliday ? *shownHoliday : term ? *term : service.lunarText(date);
        DayInfo cell =
            DayInfo::real(j, date, civil.day(), date == today, civil.dayOfWeek() >= 6, std::move(lunarText),
                          term, shownHoliday, entry && entry->isHoliday, entry && !entry->isHoliday);
        cell.hasAnniversary = anniversaries && anniversaries->hasAnniversary(civil);
        if (std::size_t(d) < dots.size())
            cell.eventDots = dots[std::size_t(d)];
        week.push_back(std::move(cell));
    }
    return weeks;
}

MonthBlock buildMonthBlock(int index, CalendarDataService& service) {
    const YearMonth ym = MonthLayoutIndex::yearMonth(index);
    return MonthBlock{MonthLayoutIndex::index(ym.year, ym.month), ym.year, ym.month,
                      buildWeeks(ym.year, ym.month, service)};
}

} // namespace tembrel
