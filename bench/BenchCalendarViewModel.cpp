// The panel's show-time work: bootstrapForDisplay (its 25-month solar-term warm-up) and the
// synchronous prewarm of the 21 months around the centre when the month list is created.
#include "calendar/CalendarViewModel.h"
#include "model/DataCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tembrel;

namespace {

// The application object the product runs under, whose main thread receives the holiday
// refresh's completions; the benchmark's cache files stay out of the user's cache folder.
void setUp() {
    static int argc = 1;
    static char name[] = "BenchCalendarViewModel";
    static char* argv[] = {name, nullptr};
    [[maybe_unused]] static const auto* application = new QCoreApplication(argc, argv);
    static const QTemporaryDir dir;
    [[maybe_unused]] static const bool moved = qputenv("XDG_CACHE_HOME", dir.path().toUtf8());
}

void removeSolarTermFiles() {
    QDir folder(DataCache::directory());
    for (const QString& name : folder.entryList({QStringLiteral("solar-term-*.json")}, QDir::Files))
        folder.remove(name);
}

// Times `action` on a new model each iteration, over the service that `serviceFor` gives;
// making and dropping the model are left out.
template <typename ServiceFor, typename Action>
void timeOnNewModel(benchmark::State& state, ServiceFor serviceFor, Action action) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::shared_ptr<CalendarDataService> service = serviceFor();
        auto vm = std::make_unique<CalendarViewModel>(*service);
        state.ResumeTiming();
        action(*vm);
        state.PauseTiming();
        vm.reset();
        state.ResumeTiming();
    }
}

// The first opening of the panel, on a new service whose own bootstrap at launch has ended, as
// in the application; `files` says whether the solar-term years are on disk already (a later
// launch) or must be computed (the first launch).
void bootstrapCold(benchmark::State& state, bool files) {
    setUp();
    timeOnNewModel(
        state,
        [files] {
            if (!files)
                removeSolarTermFiles();
            auto service = CalendarDataService::create();
            bool launched = false;
            service->bootstrap([&launched] { launched = true; });
            while (!launched)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            return service;
        },
        [](CalendarViewModel& vm) { vm.bootstrapForDisplay(); });
}

BENCHMARK_CAPTURE(bootstrapCold, firstLaunch, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bootstrapCold, solarTermFilesOnDisk, true)->Unit(benchmark::kMillisecond);

void bootstrapWarm(benchmark::State& state) {
    setUp();
    auto service = CalendarDataService::create();
    CalendarViewModel vm(*service);
    vm.bootstrapForDisplay();
    for (auto _ : state)
        vm.bootstrapForDisplay();
}
BENCHMARK(bootstrapWarm)->Unit(benchmark::kMicrosecond);

// 21 months built on the calling thread; `warm` says whether the annotation tables already
// hold the months' lunar texts and solar terms.
void prewarm(benchmark::State& state, bool warm) {
    setUp();
    const auto shared = CalendarDataService::create();
    timeOnNewModel(
        state, [&] { return warm ? shared : CalendarDataService::create(); },
        [](CalendarViewModel& vm) { vm.monthBlocks().prewarm(vm.centerMonthIndex()); });
}

BENCHMARK_CAPTURE(prewarm, warmTables, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(prewarm, freshTables, false)->Unit(benchmark::kMicrosecond);

} // namespace
