// Where 500 anniversaries fall: every occurrence from 1901 to 2099 in date order (what a
// calendar export of the whole range does), and the next occurrence of each from a day that
// moves through the range (what `tembrel anniversaries next` and the reminders do).
#include "BenchAnniversaryList.h"
#include "anniversaries/AnniversaryOccurrences.h"

#include <benchmark/benchmark.h>

using namespace tembrel;

namespace {

void BM_everyOccurrence1901To2099(benchmark::State& state) {
    const std::vector<Anniversary> list = benchAnniversaries();
    std::size_t found = 0;
    for (auto _ : state) {
        const auto occurrences = AnniversaryOccurrences::between(list, AnniversaryOccurrences::firstDay(),
                                                                 AnniversaryOccurrences::lastDay());
        found = occurrences.size();
        benchmark::DoNotOptimize(occurrences.data());
    }
    state.counters["occurrences"] = double(found);
}
BENCHMARK(BM_everyOccurrence1901To2099)->Unit(benchmark::kMillisecond);

void BM_nextOccurrenceOfEach(benchmark::State& state) {
    const std::vector<Anniversary> list = benchAnniversaries();
    const qint64 span = AnniversaryOccurrences::firstDay().daysTo(AnniversaryOccurrences::lastDay());
    qint64 step = 0;
    for (auto _ : state) {
        const QDate from = AnniversaryOccurrences::firstDay().addDays((step++ * 7919) % span);
        for (const Anniversary& anniversary : list)
            benchmark::DoNotOptimize(AnniversaryOccurrences::next(anniversary, from));
    }
}
BENCHMARK(BM_nextOccurrenceOfEach)->Unit(benchmark::kMicrosecond);

} // namespace
