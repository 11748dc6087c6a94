// The month list on screen, offscreen at device-pixel ratio 2: painting one month's grid,
// materialising a month (block → grid), repainting the whole viewport, one scroll frame, and a
// scripted fling across 150 months that counts the frames in which a month near the centre
// still showed its skeleton. Each without and with 500 anniversaries marked. Then the CPU time
// of paging by one month (all threads, animation included), and the memory and live views
// left after visiting every month.
#include "BenchAnniversaryList.h"
#include "BenchWidgetApplication.h"
#include "calendar/CalendarViewModel.h"
#include "calendar/DragSelectionModel.h"
#include "calendar/MonthScrollCoordinator.h"
#include "design/Constants.h"
#include "model/MonthGrid.h"
#include "model/MonthLayoutIndex.h"
#include "panel/views/DayCellView.h"
#include "panel/views/InterruptibleScrollView.h"
#include "panel/views/MonthBlockView.h"
#include "panel/views/MonthBlockViewPool.h"
#include "panel/views/MonthListView.h"
#include "panel/views/MonthSlotView.h"
#include "platform/ProcessMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <unistd.h>

using namespace tembrel;

namespace {

constexpr double ratio = 2;
constexpr double frameSeconds = 1.0 / 60;

QImage canvas(QSize logical) {
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

void paintWidget(QWidget& widget, QImage& image) {
    image.fill(Constants::Tone::card.light);
    QPainter painter(&image);
    widget.render(&painter, {}, {}, QWidget::DrawChildren);
}

// Runs the event loop until `seconds` have passed on `clock` since `start`.
void runUntil(const QElapsedTimer& clock, double seconds) {
    while (double(clock.nsecsElapsed()) / 1e9 < seconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
}

// Runs the event loop, sleeping while there is nothing to do, for `ms` milliseconds.
void idleFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop, sleeping while there is nothing to do, until the model's scroll order
// has been carried out to its end.
void waitForScroll(CalendarViewModel& vm, const MonthScrollCoordinator& coordinator) {
    QEventLoop loop;
    const auto done = QObject::connect(&vm, &CalendarViewModel::scrollRequestChanged, &loop, [&] {
        if (!vm.scrollRequest() && !coordinator.programmaticTarget())
            loop.quit();
    });
    // A timer that ends with the wait: thousands of pending single shots would count as memory.
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(5000);
    loop.exec();
    QObject::disconnect(done);
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Resident pages mapped from files (program code, fonts): the share of the resident memory
// that a first use of code or glyphs brings in, as opposed to allocated memory.
double fileResidentMegabytes() {
    double kilobytes = 0;
    if (FILE* rollup = std::fopen("/proc/self/smaps_rollup", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, rollup))
            if (std::strncmp(line, "Rss:", 4) == 0)
                kilobytes += std::atof(line + 4);
            else if (std::strncmp(line, "Anonymous:", 10) == 0)
                kilobytes -= std::atof(line + 10);
        std::fclose(rollup);
    }
    return kilobytes / 1024.0;
}

// Bytes the allocator has handed out and not had back: live objects, without the free memory
// it keeps for later.
double allocatedMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// A shown month list of the panel's size, at rest on today's month; its own window, or on a
// card that fills the window under it as the panel's card does.
struct ShownList {
    enum class Window { bare, card };

    CalendarViewModel vm;
    DragSelectionModel dragSelection;
    std::unique_ptr<QWidget> card;
    MonthListView list{vm, dragSelection};

    explicit ShownList(Window window = Window::bare) {
        list.resize(int(Constants::panelWidth), int(Constants::scrollViewportHeight));
        if (window == Window::card) {
            card = std::make_unique<QWidget>();
            card->setAutoFillBackground(true);
            QPalette palette = card->palette();
            palette.setColor(QPalette::Window, Constants::Tone::card.light);
            card->setPalette(palette);
            card->resize(list.size());
            list.setParent(card.get());
            card->show();
        } else {
            list.show();
        }
        QElapsedTimer clock;
        clock.start();
        runUntil(clock, 0.3);
    }
    InterruptibleScrollView& scrollView() { return *list.scrollView(); }

    // Whether a month of the range shows its skeleton.
    bool showsSkeleton(IndexRange months) const {
        for (int m = months.lower; m <= months.upper; ++m) {
            const auto found = list.coordinator().slots().find(m);
            const auto* slot = found == list.coordinator().slots().end()
                                   ? nullptr
                                   : dynamic_cast<const MonthSlotView*>(found->second);
            if (slot && !slot->showsBlock())
                return true;
        }
        return false;
    }
    // The months in view, and those within two of the centre (which show grids when built).
    IndexRange visible() {
        const double y = scrollView().offsetY();
        return MonthLayoutIndex::shared().visibleIndexRange(y, y + scrollView().viewportHeight());
    }
    IndexRange materializedWindow() const {
        return MonthLayoutIndex::window(*list.coordinator().viewportCenterIndex(),
                                        Constants::viewportMonthsEachSide);
    }
    // Counts the frames in which the months in view, or those of the window, show a skeleton.
    void countFrame(int& visibleFrames, int& windowFrames) {
        visibleFrames += showsSkeleton(visible()) ? 1 : 0;
        windowFrames += showsSkeleton(materializedWindow()) ? 1 : 0;
    }
};

void BM_PaintMonthBlock(benchmark::State& state) {
    startWidgetApplication("BenchMonthList", ratio);
    CalendarDataService::shared().setAnniversaries(benchAnniversaryDays(state.range(0) > 0));
    CalendarViewModel vm;
    MonthBlockView view(vm);
    view.setBlock(buildMonthBlock(MonthLayoutIndex::todayIndex()), 0, true);
    QImage image = canvas(view.size());
    for (auto _ : state)
        paintWidget(view, image);
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_PaintMonthBlock)->ArgName("anniversaries")->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

// A slot that showed its skeleton now shows a built month: the grid's cells are fed their
// inputs, then the grid is painted for the first time.
void BM_MaterializeMonth(benchmark::State& state) {
    startWidgetApplication("BenchMonthList", ratio);
    CalendarDataService::shared().setAnniversaries(benchAnniversaryDays(state.range(0) > 0));
    CalendarViewModel vm;
    InterruptibleScrollView scrollView(MonthLayoutIndex::shared().totalHeight());
    MonthBlockViewPool pool(vm);
    MonthSlotView slot(vm, scrollView, pool);
    const int index = MonthLayoutIndex::todayIndex();
    const MonthBlock block = buildMonthBlock(index);
    slot.place(0, MonthLayoutIndex::shared().height(index));
    const bool withPaint = state.range(1) != 0;
    QImage image = canvas(slot.size());
    for (auto _ : state) {
        state.PauseTiming();
        slot.show(index, std::nullopt, false);
        state.ResumeTiming();
        slot.show(index, block, true);
        if (withPaint)
            paintWidget(slot, image);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_MaterializeMonth)
    ->ArgNames({"anniversaries", "paint"})
    ->ArgsProduct({{0, 500}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The whole viewport painted into the window's backing store at once.
void BM_ViewportRepaint(benchmark::State& state) {
    startWidgetApplication("BenchMonthList", ratio);
    CalendarDataService::shared().setAnniversaries(benchAnniversaryDays(state.range(0) > 0));
    ShownList shown;
    QWidget& viewport = *shown.scrollView().viewport();
    for (auto _ : state)
        viewport.repaint();
    state.counters["ratio"] = viewport.devicePixelRatioF();
}
BENCHMARK(BM_ViewportRepaint)->ArgName("anniversaries")->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

// One frame of a 4000 pt/s scroll: the move, the list's handling of it and the repaint, as the
// event loop runs them.
void BM_ScrollFrame(benchmark::State& state) {
    startWidgetApplication("BenchMonthList", ratio);
    CalendarDataService::shared().setAnniversaries(benchAnniversaryDays(state.range(0) > 0));
    ShownList shown;
    double direction = 1;
    for (auto _ : state) {
        const double y = shown.scrollView().offsetY();
        if (y > shown.scrollView().maxOffsetY() - 1000 || y < 1000)
            direction = -direction;
        shown.scrollView().setOffsetY(y + direction * 4000 * frameSeconds);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ScrollFrame)->ArgName("anniversaries")->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

// Trackpad scrolling at 4000 points per second across 150 months in real time, one event and
// one repaint per frame, then rest.
void BM_Fling150Months(benchmark::State& state) {
    startWidgetApplication("BenchMonthList", ratio);
    CalendarDataService::shared().setAnniversaries(benchAnniversaryDays(state.range(0) > 0));
    for (auto _ : state) {
        ShownList shown;
        InterruptibleScrollView& scrollView = shown.scrollView();
        QWidget& viewport = *scrollView.viewport();
        const int first = *shown.list.coordinator().viewportCenterIndex();
        const double end = scrollView.offsetY() + MonthLayoutIndex::shared().topY(first + 150) -
                           MonthLayoutIndex::shared().topY(first);
        int frames = 0, visibleSkeletons = 0, windowSkeletons = 0;
        double travelled = 0;
        QElapsedTimer clock;
        clock.start();
        while (scrollView.offsetY() < end) {
            ++frames;
            const double wanted = frames * 4000 * frameSeconds;
            const int step = int(std::lround(wanted - travelled));
            travelled += step;
            const QPointF at(160, 200);
            QWheelEvent event(at, at, QPoint(0, -step), QPoint(0, -step), Qt::NoButton, Qt::NoModifier,
                              Qt::ScrollUpdate, false);
            QApplication::sendEvent(&viewport, &event);
            runUntil(clock, frames * frameSeconds);
            shown.countFrame(visibleSkeletons, windowSkeletons);
        }
        const int committedAt = frames;
        int restFrames = 0, restVisibleSkeletons = 0, restWindowSkeletons = 0;
        while (restFrames < 30) {
            ++restFrames;
            runUntil(clock, (committedAt + restFrames) * frameSeconds);
            // Rest begins with the idle commit, 0.12 s after the last move.
            if (restFrames * frameSeconds > Constants::scrollIdleDelay + frameSeconds)
                shown.countFrame(restVisibleSkeletons, restWindowSkeletons);
        }
        state.counters["months"] = *shown.list.coordinator().viewportCenterIndex() - first;
        state.counters["flingFrames"] = frames;
        state.counters["visibleSkeletonFrames"] = visibleSkeletons;
        state.counters["windowSkeletonFrames"] = windowSkeletons;
        state.counters["visibleSkeletonFramesAtRest"] = restVisibleSkeletons;
        state.counters["windowSkeletonFramesAtRest"] = restWindowSkeletons;
        state.counters["flingSeconds"] = double(clock.nsecsElapsed()) / 1e9 - restFrames * frameSeconds;
    }
}
BENCHMARK(BM_Fling150Months)
    ->ArgName("anniversaries")
    ->Arg(0)
    ->Arg(500)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One press of the paging key, from the order to the list at rest on the next month: the
// spring's frames, the months materialised on arrival and their painting. Process CPU time,
// so the month-building worker counts too; the wall time is mostly the animation's waiting.
void BM_PageOneMonth(benchmark::State& state) {
    startWidgetApplication("BenchMonthList", ratio);
    ShownList shown;
    int direction = 1;
    int paged = 0;
    for (auto _ : state) {
        if (++paged % 40 == 0)
            direction = -direction;
        shown.vm.pageMonth(direction);
        waitForScroll(shown.vm, shown.list.coordinator());
        idleFor(20); // the arrival's repaint
    }
}
BENCHMARK(BM_PageOneMonth)->MeasureProcessCPUTime()->Iterations(60)->Unit(benchmark::kMillisecond);

// Every month from January 1901 to December 2099 brought to the centre in turn, then back to
// today's month, twice: the resident memory after the opening and after each round (with the
// first round's growth split into file pages and live allocations), the month and day views
// and the drawings alive at the end, and the resident memory once the list is hidden and the
// free memory given back.
void BM_VisitEveryMonth(benchmark::State& state) {
    startWidgetApplication("BenchMonthList", ratio);
    for (auto _ : state) {
        // On a card: a bare list writes only its ink into the window's backing store, and the
        // pages that later months first cover would count as growth.
        ShownList shown(ShownList::Window::card);
        const MonthScrollCoordinator& coordinator = shown.list.coordinator();
        const int today = *coordinator.viewportCenterIndex();
        state.counters["rssStartMB"] = residentMegabytes();
        const double fileStart = fileResidentMegabytes();
        const double allocatedStart = allocatedMegabytes();
        for (const char* round : {"rssFirstRoundMB", "rssSecondRoundMB"}) {
            for (int m = MonthLayoutIndex::minIndex; m <= MonthLayoutIndex::maxIndex; ++m) {
                shown.vm.scrollToMonth(m, ScrollStyle::instant);
                waitForScroll(shown.vm, coordinator);
                QCoreApplication::processEvents();
            }
            shown.vm.scrollToMonth(today, ScrollStyle::instant);
            waitForScroll(shown.vm, coordinator);
            // At rest for longer than grids out of sight keep their drawings.
            idleFor(int(MonthListView::outOfSightDrawingsKept.count()) + 300);
            state.counters[round] = residentMegabytes();
            if (state.counters.count("fileGrowthMB") == 0) {
                // Of the first round's growth: pages of files (code, glyphs first drawn), and
                // live allocations; the rest is free memory the allocator kept.
                state.counters["fileGrowthMB"] = fileResidentMegabytes() - fileStart;
                state.counters["allocatedGrowthMB"] = allocatedMegabytes() - allocatedStart;
            }
        }
        state.counters["growthMB"] = state.counters["rssFirstRoundMB"] - state.counters["rssStartMB"];
        state.counters["dayCells"] = double(shown.list.findChildren<DayCellView*>().size());
        state.counters["monthViews"] = double(shown.list.findChildren<MonthBlockView*>().size());
        state.counters["drawings"] = double(shown.list.blockViews().gridsHoldingDrawings().size());
        // The panel hidden: the list lets go of its drawings, then the application gives the
        // allocator's free memory back.
        shown.list.hide();
        state.counters["rssHiddenMB"] = residentMegabytes();
        ProcessMemory::releaseFree();
        state.counters["rssReleasedMB"] = residentMegabytes();
    }
}
BENCHMARK(BM_VisitEveryMonth)->Iterations(1)->Unit(benchmark::kSecond);

// The paging key held down through 600 months, a press every 40 ms so that the scroll never
// settles, then rest: the most months the cache held meanwhile, and the resident memory before,
// at the end of the presses and at rest (its growth split as in BM_VisitEveryMonth).
void BM_PageWithoutSettling(benchmark::State& state) {
    startWidgetApplication("BenchMonthList", ratio);
    for (auto _ : state) {
        ShownList shown(ShownList::Window::card);
        const MonthBlockCache& blocks = shown.vm.monthBlocks();
        const auto cachedMonths = [&] {
            int count = 0;
            for (int m = MonthLayoutIndex::minIndex; m <= MonthLayoutIndex::maxIndex; ++m)
                count += blocks.cached(m) ? 1 : 0;
            return count;
        };
        state.counters["rssStartMB"] = residentMegabytes();
        const double fileStart = fileResidentMegabytes();
        const double allocatedStart = allocatedMegabytes();
        int most = 0;
        for (int press = 1; press <= 600; ++press) {
            shown.vm.pageMonth(1);
            idleFor(40);
            if (press % 50 == 0)
                most = std::max(most, cachedMonths());
        }
        state.counters["rssPagedMB"] = residentMegabytes();
        waitForScroll(shown.vm, shown.list.coordinator());
        idleFor(int(MonthListView::outOfSightDrawingsKept.count()) + 300);
        state.counters["rssRestMB"] = residentMegabytes();
        state.counters["fileGrowthMB"] = fileResidentMegabytes() - fileStart;
        state.counters["allocatedGrowthMB"] = allocatedMegabytes() - allocatedStart;
        state.counters["cachedMonthsMost"] = most;
        state.counters["cachedMonthsAtRest"] = cachedMonths();
    }
}
BENCHMARK(BM_PageWithoutSettling)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
