// A holiday document from the server or the cache: decoding must not crash, must keep its
// promises (clean names, a year in the calendar), re-encode to what decodes back equal, and
// the decoded days must go into a month grid without harm.
#include "FuzzSupport.h"
#include "model/CalendarDataService.h"
#include "model/CalendarDateRange.h"
#include "model/HolidayPayload.h"
#include "model/MonthGrid.h"

#include <QDate>
#include <set>

using namespace tembrel;
using fuzz::require;

namespace {

bool isControlOrBidi(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f) || (u >= 0x202a && u <= 0x202e) ||
           (u >= 0x2066 && u <= 0x2069);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    // The month grid reads and writes the solar-term cache.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(fuzz::scratchFolder("holiday")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString error;
    const auto payload = HolidayPayload::decode(fuzz::bytesOf(data, size), &error);
    if (!payload) {
        require(!error.isEmpty());
        return 0;
    }
    require(error.isEmpty());
    require(payload->year >= CalendarDateRange::minYear && payload->year <= CalendarDateRange::maxYear);
    std::set<std::pair<int, int>> months;
    for (const HolidayDay& day : payload->days) {
        require(std::none_of(day.name.begin(), day.name.end(), isControlOrBidi));
        const QDate date = QDate::fromString(day.date, Qt::ISODate);
        if (date.isValid() && date.year() >= CalendarDateRange::minYear &&
            date.year() <= CalendarDateRange::maxYear && months.size() < 3)
            months.insert({date.year(), date.month()});
    }
    const auto again = HolidayPayload::decode(payload->encode(), &error);
    require(again && *again == *payload);

    const auto service = CalendarDataService::create();
    service->applyHolidayBatch(payload->days);
    for (const auto& [year, month] : months) {
        const Weeks weeks = buildWeeks(year, month, *service);
        require(weeks.size() >= 4 && weeks.size() <= 6);
        for (const auto& week : weeks) {
            require(week.size() == 7);
            for (const DayInfo& cell : week)
                require(!(cell.isHoliday && cell.isWorkday) && (!cell.holidayName || cell.isHoliday));
        }
    }
    return 0;
}
