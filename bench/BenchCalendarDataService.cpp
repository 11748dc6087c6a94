// The annotation service's lookups as a month grid makes them: the solar terms of a month with
// the year lists computed (cold), read from the file cache (a later run) or in memory (warm),
// the lunar text of a day already cached, and what every process pays for the bundled holidays:
// decoding the documents and building the day table from them.
#include "model/CalendarDataService.h"
#include "model/DataCache.h"
#include "model/HolidayBundle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tembrel;

namespace {

// The cache lives in a throw-away folder, never in the user's.
const QTemporaryDir& cacheHome() {
    static const QTemporaryDir dir = [] {
        QTemporaryDir made;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(made.path()));
        return made;
    }();
    return dir;
}

void emptyCache() {
    QDir(DataCache::directory()).removeRecursively();
}

const Date march2025 = Date::from(2025, 3, 1);

void solarTermsOfAMonthCold(benchmark::State& state) {
    cacheHome();
    for (auto _ : state) {
        state.PauseTiming();
        emptyCache();
        const auto service = CalendarDataService::create();
        state.ResumeTiming();
        benchmark::DoNotOptimize(service->solarTerms(march2025)); // three years computed and written
    }
}
BENCHMARK(solarTermsOfAMonthCold)->Unit(benchmark::kMicrosecond);

void solarTermsOfAMonthFromTheFileCache(benchmark::State& state) {
    cacheHome();
    emptyCache();
    CalendarDataService::create()->solarTerms(march2025);
    for (auto _ : state) {
        state.PauseTiming();
        const auto service = CalendarDataService::create();
        state.ResumeTiming();
        benchmark::DoNotOptimize(service->solarTerms(march2025)); // three files read
    }
}
BENCHMARK(solarTermsOfAMonthFromTheFileCache)->Unit(benchmark::kMicrosecond);

void solarTermsOfAMonthWarm(benchmark::State& state) {
    cacheHome();
    const auto service = CalendarDataService::create();
    std::vector<Date> months;
    for (int month = 1; month <= 12; ++month)
        months.push_back(Date::from(2025, month, 1));
    for (Date month : months)
        service->solarTerms(month);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(service->solarTerms(months[i]));
        i = (i + 1) % months.size();
    }
}
BENCHMARK(solarTermsOfAMonthWarm)->Unit(benchmark::kMicrosecond);

void lunarTextWarm(benchmark::State& state) {
    const auto service = CalendarDataService::create();
    std::vector<Date> days;
    for (Date d = Date::from(2025, 1, 1); d.year() == 2025; d = d.addingDays(1))
        days.push_back(d);
    for (Date day : days)
        service->lunarText(day);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(service->lunarText(days[i]));
        i = (i + 1) % days.size();
    }
}
BENCHMARK(lunarTextWarm);

// Once per process, before the first table.
void holidayBundleDecode(benchmark::State& state) {
    const QDir folder(QStringLiteral(":/holiday-cn"));
    const QStringList names = folder.entryList({QStringLiteral("*.json")}, QDir::Files);
    for (auto _ : state) {
        for (const QString& name : names) {
            QString error;
            benchmark::DoNotOptimize(HolidayBundle::readDocument(folder.filePath(name), &error));
        }
    }
}
BENCHMARK(holidayBundleDecode)->Unit(benchmark::kMicrosecond);

// Each service (the process has one) once its documents are decoded; the cache is empty.
void holidayTableFromTheBundle(benchmark::State& state) {
    cacheHome();
    emptyCache();
    for (auto _ : state) {
        const auto service = CalendarDataService::create();
        service->applyStoredHolidays({2026, 2027}, CalendarDataService::BundledYears::all);
        benchmark::DoNotOptimize(service->holidayTableSnapshot());
    }
}
BENCHMARK(holidayTableFromTheBundle)->Unit(benchmark::kMicrosecond);

} // namespace
