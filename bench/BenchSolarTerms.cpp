// The solar-term year list, computed astronomically: one year (cycling through the supported
// range, so that both branches of the term-day estimate are measured) and the full sweep.
#include "model/YearTermJulianDays.h"

#include <benchmark/benchmark.h>

using namespace tembrel;

namespace {

constexpr int firstYear = 1901;
constexpr int lastYear = 2099;

void yearTermListPerYear(benchmark::State& state) {
    int year = firstYear;
    for (auto _ : state) {
        benchmark::DoNotOptimize(yearTermJulianDays(year));
        year = year == lastYear ? firstYear : year + 1;
    }
}
BENCHMARK(yearTermListPerYear)->Unit(benchmark::kMicrosecond);

void yearTermListsOfTheWholeRange(benchmark::State& state) {
    for (auto _ : state) {
        for (int year = firstYear; year <= lastYear; ++year)
            benchmark::DoNotOptimize(yearTermJulianDays(year));
    }
}
BENCHMARK(yearTermListsOfTheWholeRange)->Unit(benchmark::kMillisecond);

} // namespace
