// The panel's entrance: from the tray click to the first frame on screen, and the frames of
// the scale-and-fade that follows. Runs on the platform the environment names (offscreen by
// default; under an X server with QT_QPA_PLATFORM=xcb), always taking the animated path. The
// first frame also with three subscribed calendars (their dots and the agenda).
#include "BenchEventCalendars.h"
#include "calendar/CalendarViewModel.h"
#include "design/Constants.h"
#include "panel/CalendarPanel.h"
#include "panel/PanelController.h"
#include "panel/views/HeroView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>

using namespace tembrel;

namespace {

// Counts the panel window's paints.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

CalendarViewModel* benchModel = nullptr;

PanelController& openedController() {
    static int argc = 1;
    static char name[] = "BenchPanel";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    [[maybe_unused]] static auto* app = new QApplication(argc, argv);
    static bool attached = false;
    CalendarPanel::setBackdropForTesting(BackdropSupport::translucent);
    if (!attached) {
        benchModel = new CalendarViewModel;
        PanelController::shared().attach([] { return QRect(1200, 0, 24, 22); }, benchModel);
        attached = true;
    }
    return PanelController::shared();
}

void waitUntilHidden(PanelController& controller) {
    controller.hide();
    while (controller.isVisible())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The calendars' dots and agenda, or none; the grids are built again as the application does.
void markCalendars(bool marked) {
    CalendarDataService::shared().setEvents(marked ? benchThreeCalendars(QDate::currentDate()) : nullptr);
    benchModel->monthBlocks().reloadAfterHolidayData();
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_ClickToFirstFrame(benchmark::State& state) {
    PanelController& controller = openedController();
    markCalendars(state.range(0) > 0);
    PaintCounter counter;
    for (auto _ : state) {
        state.PauseTiming();
        waitUntilHidden(controller);
        markCalendars(false);
        if (controller.panel())
            controller.panel()->installEventFilter(&counter);
        counter.paints = 0;
        state.ResumeTiming();
        controller.toggleFromStatusBar();
        controller.panel()->installEventFilter(&counter);
        while (counter.paints == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    waitUntilHidden(controller);
}
BENCHMARK(BM_ClickToFirstFrame)
    ->ArgName("calendars")
    ->Arg(0)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// One whole entrance per iteration: the longest and the mean gap between painted frames.
void BM_EntranceFrames(benchmark::State& state) {
    PanelController& controller = openedController();
    PaintCounter counter;
    double longestGapMs = 0;
    double gapSumMs = 0;
    int gaps = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        waitUntilHidden(controller);
        state.ResumeTiming();
        controller.show(QRectF(1200, 0, 24, 22));
        CalendarPanel& panel = *controller.panel();
        panel.installEventFilter(&counter);
        QElapsedTimer clock;
        clock.start();
        double lastFrame = -1;
        int seen = counter.paints;
        while (panel.layer().isAnimating()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (counter.paints == seen)
                continue;
            seen = counter.paints;
            ++frames;
            const double now = double(clock.nsecsElapsed()) / 1e6;
            if (lastFrame >= 0) {
                longestGapMs = std::max(longestGapMs, now - lastFrame);
                gapSumMs += now - lastFrame;
                ++gaps;
            }
            lastFrame = now;
        }
    }
    state.counters["longest_gap_ms"] = longestGapMs;
    state.counters["mean_gap_ms"] = gaps ? gapSumMs / gaps : 0;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    waitUntilHidden(controller);
}
BENCHMARK(BM_EntranceFrames)->Unit(benchmark::kMillisecond)->Iterations(10);

// Painting one frame of the transition: the card's picture scaled and faded, at twice the
// pixel density.
void BM_TransitionFramePaint(benchmark::State& state) {
    PanelController& controller = openedController();
    QImage frame;
    for (auto _ : state) {
        if (!controller.panel() || !controller.panel()->layer().isAnimating()) {
            state.PauseTiming();
            waitUntilHidden(controller);
            controller.show(QRectF(1200, 0, 24, 22));
            state.ResumeTiming();
        }
        CalendarPanel& panel = *controller.panel();
        if (frame.isNull()) {
            frame = QImage(panel.size() * 2, QImage::Format_ARGB32_Premultiplied);
            frame.setDevicePixelRatio(2);
        }
        frame.fill(Qt::transparent);
        panel.render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        benchmark::DoNotOptimize(frame.constBits());
    }
    waitUntilHidden(controller);
}
BENCHMARK(BM_TransitionFramePaint)->Unit(benchmark::kMicrosecond);

// The hero's repaint when Page Down selects a day a month on: new lines, drawn at twice the
// pixel density over the card.
void BM_HeroNewDay(benchmark::State& state) {
    openedController();
    HeroView hero;
    hero.resize(int(Constants::panelWidth), hero.height());
    QImage frame(hero.size() * 2, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(2);
    const std::array<QStringList, 2> subtitles{
        QStringList{QStringLiteral("十一月初二"), QStringLiteral("冬至")},
        QStringList{QStringLiteral("腊月初三")}};
    int step = 0;
    for (auto _ : state) {
        const int i = step++ % 2;
        hero.setContent(i ? QStringLiteral("2026-01-21 周三") : QStringLiteral("2025-12-21 周日"),
                        subtitles[i], QStringLiteral("乙巳年"), QStringLiteral("属蛇"));
        frame.fill(Qt::white);
        hero.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_HeroNewDay)->Unit(benchmark::kMicrosecond);

} // namespace
