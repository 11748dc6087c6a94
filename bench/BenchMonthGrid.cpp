// Month grids of October 2025 (a holiday run of eight days off and two make-up working days):
// warm (the annotation tables already hold the month), cold (fresh tables; the solar-term year
// files are on disk, as after any earlier run), and all 2388 months cold; each without and with
// 500 anniversaries marked, the single months also with three subscribed calendars. Run with XDG_CACHE_HOME
// pointing at a scratch folder so the user's cache is left alone.
#include "BenchAnniversaryList.h"
#include "BenchEventCalendars.h"
#include "model/MonthGrid.h"
#include "model/MonthLayoutIndex.h"

#include <benchmark/benchmark.h>

using namespace tembrel;

namespace {

std::shared_ptr<CalendarDataService> serviceWithHolidays() {
    const QString name = QStringLiteral("国庆节、中秋节");
    std::vector<HolidayDay> days{{name, QStringLiteral("2025-09-28"), false},
                                 {name, QStringLiteral("2025-10-11"), false}};
    for (int d = 1; d <= 8; ++d)
        days.push_back({name, QStringLiteral("2025-10-0%1").arg(d), true});
    auto service = CalendarDataService::create();
    service->applyHolidayBatch(days);
    return service;
}

void writeEveryYearFile() {
    const auto service = CalendarDataService::create();
    for (int i = MonthLayoutIndex::minIndex; i <= MonthLayoutIndex::maxIndex; i += 12)
        buildMonthBlock(i, *service);
}

void markDays(benchmark::State& state, CalendarDataService& service) {
    service.setAnniversaries(benchAnniversaryDays(state.range(0) > 0));
    if (state.range(1) > 0)
        service.setEvents(benchThreeCalendars(QDate(2025, 10, 15)));
}

// Without anything marked, with the anniversaries, with the three calendars.
void markedCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"anniversaries", "calendars"})->Args({0, 0})->Args({500, 0})->Args({0, 3});
}

void BM_buildWeeksWarm(benchmark::State& state) {
    const auto service = serviceWithHolidays();
    markDays(state, *service);
    benchmark::DoNotOptimize(buildWeeks(2025, 10, *service));
    for (auto _ : state)
        benchmark::DoNotOptimize(buildWeeks(2025, 10, *service));
}
BENCHMARK(BM_buildWeeksWarm)->Apply(markedCases)->Unit(benchmark::kMicrosecond);

// Each iteration starts from fresh tables (year files on disk); only the builds are timed.
template <typename Build> void withColdTables(benchmark::State& state, Build build) {
    writeEveryYearFile();
    for (auto _ : state) {
        state.PauseTiming();
        const auto service = serviceWithHolidays();
        markDays(state, *service);
        state.ResumeTiming();
        build(*service);
    }
}

void BM_buildWeeksCold(benchmark::State& state) {
    withColdTables(
        state, [](CalendarDataService& service) { benchmark::DoNotOptimize(buildWeeks(2025, 10, service)); });
}
BENCHMARK(BM_buildWeeksCold)->Apply(markedCases)->Unit(benchmark::kMicrosecond);

void BM_allMonthsCold(benchmark::State& state) {
    withColdTables(state, [](CalendarDataService& service) {
        for (int i = MonthLayoutIndex::minIndex; i <= MonthLayoutIndex::maxIndex; ++i)
            benchmark::DoNotOptimize(buildMonthBlock(i, service));
    });
}
BENCHMARK(BM_allMonthsCold)
    ->ArgNames({"anniversaries", "calendars"})
    ->Args({0, 0})
    ->Args({500, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
