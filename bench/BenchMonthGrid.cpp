// Month grids: warm (the annotation tables already hold the month), cold (fresh tables; the
// solar-term year files are on disk, as after any earlier run), and all 2388 months cold.
// Run with XDG_CACHE_HOME pointing at a scratch folder so the user's cache is left alone.
#include "model/MonthGrid.h"
#include "model/MonthLayoutIndex.h"

#include <benchmark/benchmark.h>

using namespace tembrel;

namespace {

void BM_buildWeeksWarm(benchmark::State& state) {
    const auto service = CalendarDataService::create();
    benchmark::DoNotOptimize(buildWeeks(2025, 3, *service));
    for (auto _ : state)
        benchmark::DoNotOptimize(buildWeeks(2025, 3, *service));
}
BENCHMARK(BM_buildWeeksWarm)->Unit(benchmark::kMicrosecond);

void BM_buildWeeksCold(benchmark::State& state) {
    benchmark::DoNotOptimize(buildWeeks(2025, 3, *CalendarDataService::create())); // year files on disk
    for (auto _ : state) {
        state.PauseTiming();
        auto service = CalendarDataService::create();
        state.ResumeTiming();
        benchmark::DoNotOptimize(buildWeeks(2025, 3, *service));
    }
}
BENCHMARK(BM_buildWeeksCold)->Unit(benchmark::kMicrosecond);

void BM_allMonthsCold(benchmark::State& state) {
    for (int i = MonthLayoutIndex::minIndex; i <= MonthLayoutIndex::maxIndex; i += 12)
        buildMonthBlock(i, *CalendarDataService::create()); // every year file on disk
    for (auto _ : state) {
        state.PauseTiming();
        auto service = CalendarDataService::create();
        state.ResumeTiming();
        for (int i = MonthLayoutIndex::minIndex; i <= MonthLayoutIndex::maxIndex; ++i)
            benchmark::DoNotOptimize(buildMonthBlock(i, *service));
    }
}
BENCHMARK(BM_allMonthsCold)->Unit(benchmark::kMillisecond);

} // namespace
