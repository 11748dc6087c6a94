// Drawing the day cells of one month into a grid's kept drawing at device-pixel ratio 2, as
// the grid redraws them when the selection moves: every cell's face with its number and
// subtext line, and the selected cell with both faces while they cross-fade.
#include "BenchWidgetApplication.h"
#include "calendar/CalendarViewModel.h"
#include "design/Constants.h"
#include "model/MonthGrid.h"
#include "model/MonthLayoutIndex.h"
#include "panel/views/DayCellView.h"
#include "panel/views/MonthBlockView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace tembrel;

namespace {

// Each cell of today's month painted at its place, as often as the benchmark runs.
void paintCells(benchmark::State& state, const std::vector<const DayCellView*>& cells) {
    constexpr double ratio = 2;
    QImage drawing(QSize(320, 300) * ratio, QImage::Format_ARGB32_Premultiplied);
    drawing.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        drawing.fill(Qt::transparent);
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const DayCellView* cell : cells) {
            painter.save();
            painter.translate(cell->pos());
            cell->paint(painter, ColorScheme::light);
            painter.restore();
        }
    }
    benchmark::DoNotOptimize(drawing.constBits());
    state.SetItemsProcessed(state.iterations() * std::int64_t(cells.size()));
}

void BM_PaintDayCells(benchmark::State& state) {
    startWidgetApplication("BenchDayCell");
    CalendarViewModel vm;
    MonthBlockView view(vm);
    view.setBlock(buildMonthBlock(MonthLayoutIndex::todayIndex()), 0, true);
    std::vector<const DayCellView*> cells;
    for (const DayCellView* cell : view.findChildren<DayCellView*>())
        if (!cell->isHidden())
            cells.push_back(cell);
    paintCells(state, cells);
}
BENCHMARK(BM_PaintDayCells)->Unit(benchmark::kMicrosecond);

// The selected cell halfway through its cross-fade draws both faces.
void BM_PaintCrossFadingCell(benchmark::State& state) {
    startWidgetApplication("BenchDayCell");
    DayCellView cell;
    const Date date = Date::from(2026, 3, 12);
    const DayInfo day = DayInfo::real(0, date, 12, false, false, QStringLiteral("廿四"), std::nullopt,
                                      std::nullopt, false, false);
    cell.setInputs({.day = day});
    cell.setInputs({.day = day, .isSelected = true}); // starts the fade, which no event loop moves on
    paintCells(state, {&cell});
}
BENCHMARK(BM_PaintCrossFadingCell)->Unit(benchmark::kMicrosecond);

} // namespace
