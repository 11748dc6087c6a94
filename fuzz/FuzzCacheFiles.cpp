// Whatever sits in a cache file: the reader hands back exactly its bytes, a solar-term list is
// accepted only when it is the computed one, and the service then shows a month's terms from
// it (or from the recomputation) without harm; as the failed downloads' file the bytes read
// back as what they say or not at all. The first two bytes pick the year.
#include "FuzzSupport.h"
#include "model/CalendarDataService.h"
#include "model/CalendarDateRange.h"
#include "model/DataCache.h"
#include "model/HolidayRetry.h"
#include "model/SolarTermFile.h"
#include "model/YearTermJulianDays.h"

#include <cmath>

using namespace tembrel;
using fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(fuzz::scratchFolder("cache")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int span = CalendarDateRange::maxYear - CalendarDateRange::minYear + 1;
    const int year = CalendarDateRange::minYear + (data[0] << 8 | data[1]) % span;
    const QByteArray bytes = fuzz::bytesOf(data + 2, size - 2);
    const QString name = DataCache::solarTermFileName(year);
    require(DataCache::write(bytes, name));
    require(DataCache::read(name) == bytes);

    QString error;
    const auto list = SolarTermFile::decode(bytes, year, &error);
    require(list.has_value() == error.isEmpty());
    if (list) {
        require(list->size() == SolarTermFile::termCount);
        for (qsizetype i = 1; i < list->size(); ++i)
            require((*list)[i] > (*list)[i - 1] + 14);
        require(std::fabs(list->front() - yearTermJulianDays(year).front()) < 1.0 / 86400);
        require(SolarTermFile::decode(SolarTermFile::encode(*list), year, &error) == list);
    }

    if (const auto retry = HolidayRetry::decode(bytes)) {
        require(HolidayRetry::decode(retry->encode()) == retry);
        if (const auto streak = retry->streak(year)) {
            require(streak->failures >= 1);
            require(*retry->retryTime(year) >= streak->last);
        }
    }

    // A fresh service reads the file; a month shows at most three terms, each of a day in it.
    const auto service = CalendarDataService::create();
    const int month = 1 + data[1] % 12;
    const Date first = Date::from(year, month, 1);
    const std::map<Date, QString> terms = service->solarTerms(first);
    require(terms.size() <= 3);
    for (const auto& [day, term] : terms)
        require(day.year() == year && day.month() == month && !term.isEmpty());
    return 0;
}
