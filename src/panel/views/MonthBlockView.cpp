/*
 * Draws a month grid through a cached image. Day cells are child widgets that take the taps and
 * hold each day's inputs, but their pixels are painted here, into m_drawing. A new block or a
 * change in the view model runs refreshCells(), which hands each real day its state; areas to
 * redraw gather in m_stale through invalidate(). The next paint event redraws those areas, updates
 * m_ink and copies the inked part to the screen. Cells are addressed by row * 7 + column
 * throughout, so m_cells must hold at least seven entries per week of m_block before
 * refreshCells() or paintGrid() runs.
 */
#include "panel/views/MonthBlockView.h"

#include "calendar/CalendarViewModel.h"
#include "design/Constants.h"
#include "model/MonthLayoutIndex.h"
#include "panel/views/DayCellView.h"
#include "panel/views/ImageInk.h"
#include "panel/views/MonthTitleView.h"
#include "panel/views/PanelAccessible.h"
#include "panel/views/PanelColorScheme.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tembrel {

namespace {

QPointF cellOrigin(int row, int column) {
    return {Constants::contentPaddingH + column * Constants::columnPitch,
            MonthLayoutIndex::titleHeight + row * MonthLayoutIndex::rowHeight};
}

} // namespace

MonthBlockView::MonthBlockView(CalendarViewModel& vm, QWidget* parent) : QWidget(parent), m_vm(&vm) {
    setAttribute(Qt::WA_NoSystemBackground);
    installPanelAccessibility();
    for (auto changed : {&CalendarViewModel::selectedDateChanged, &CalendarViewModel::selectionRangeChanged,
                         &CalendarViewModel::pressedDateChanged})
        connect(&vm, changed, this, &MonthBlockView::refreshCells);
}

// Counts one gap fewer than rows: six weeks give six row boxes and five gaps. The max() keeps an
// empty block from subtracting a gap.
double MonthBlockView::height(const MonthBlock& block) {
    const auto rows = double(block.weeks.size());
    return MonthLayoutIndex::titleHeight + rows * MonthLayoutIndex::rowBoxHeight +
           std::max(0.0, rows - 1) * MonthLayoutIndex::rowGap;
}

// A row without in-range days keeps lo = INT_MAX and hi = -1, which no column equals, so it gets
// no cap. In-range days in columns 2 to 5 narrow that to lo = 2 and hi = 5; a lone day gives lo ==
// hi and is capped on both sides.
std::vector<MonthBlockView::RowCaps> MonthBlockView::caps(const MonthBlock& block,
                                                          const CalendarViewModel& vm) {
    std::vector<RowCaps> rows(block.weeks.size());
    if (!vm.selectionRange())
        return rows;
    for (std::size_t r = 0; r < block.weeks.size(); ++r) {
        const auto& week = block.weeks[r];
        for (int c = 0; c < int(week.size()); ++c) {
            const DayInfo& day = week[std::size_t(c)];
            if (day.isPlaceholder || vm.rangeRole(day.date) == RangeRole::none)
                continue;
            rows[r].lo = std::min(rows[r].lo, c);
            rows[r].hi = std::max(rows[r].hi, c);
        }
    }
    return rows;
}

// The comparison must come before m_block is overwritten. invalidate() marks the old rectangle
// here; if the new month has another height, the size check in bringDrawingUpToDate() marks the
// new one.
void MonthBlockView::setBlock(const MonthBlock& block, int pulse, bool showSubtext) {
    if (!(block == m_block))
        invalidate(); // the title, and which cells show
    m_block = block;
    m_pulse = pulse;
    m_showSubtext = showSubtext;
    // The gap below the month is part of the view, so that the selected disc's shadow under the
    // last row is not cut off.
    setFixedSize(QSizeF(Constants::panelWidth, height(block) + MonthLayoutIndex::monthGap).toSize());
    const std::size_t needed = block.weeks.size() * 7;
    // Cells are added but not removed: a five-week month makes 35, a later six-week month adds 7.
    // Index 37 is row 5, column 2 in whichever month is shown, so a reused cell need not move.
    while (m_cells.size() < needed) {
        const int i = int(m_cells.size());
        auto* cell = new DayCellView(this);
        cell->move(cellOrigin(i / 7, i % 7).toPoint());
        // The date is read when the tap comes, not captured, because the cell may by then stand
        // for a day of another month.
        cell->setOnTap([this, cell] {
            if (m_vm)
                m_vm->clickDay(cell->inputs().day.date);
        });
        cell->setOnRepaint([this](const QRect& area) { invalidate(area); });
        m_cells.push_back(cell);
    }
    refreshCells();
    update();
}

// With the block emptied, the next real block compares as different. The null image makes the next
// paint mark everything stale, so the old regions can be discarded.
void MonthBlockView::clear() {
    m_block = {};
    dropDrawing(); // a spare grid holds no pixels
    m_stale = QRegion();
    m_ink = QRegion();
    for (DayCellView* cell : m_cells) {
        cell->setInputs({});
        cell->hide();
    }
}

DayCellView* MonthBlockView::cell(int row, int column) const {
    // A negative row wraps to a huge unsigned index here, but the index is used only after the
    // checks below have passed.
    const std::size_t i = std::size_t(row) * 7 + std::size_t(column);
    if (row < 0 || column < 0 || column > 6 || std::size_t(row) >= m_block.weeks.size() ||
        m_block.weeks[std::size_t(row)][std::size_t(column)].isPlaceholder)
        return nullptr;
    return m_cells[i];
}

// Also runs on model signals while the grid is cleared; the block then has no weeks and the last
// loop hides all cells.
void MonthBlockView::refreshCells() {
    if (!m_vm)
        return;
    const CalendarViewModel& vm = *m_vm;
    const std::vector<RowCaps> rowCaps = caps(m_block, vm);
    const Date selected = vm.selectedDate().startOfDay();
    const std::optional<Date> pressed = vm.pressedDate();
    std::size_t i = 0;
    for (std::size_t r = 0; r < m_block.weeks.size(); ++r) {
        const auto& week = m_block.weeks[r];
        // The index advances for placeholders too, so that it stays in step with row and column.
        for (int c = 0; c < 7; ++c, ++i) {
            DayCellView* cell = m_cells[i];
            const DayInfo& day = week[std::size_t(c)];
            cell->setVisible(!day.isPlaceholder);
            if (day.isPlaceholder)
                continue;
            const RangeRole role = vm.rangeRole(day.date);
            const bool inRange = role != RangeRole::none;
            cell->setInputs({.day = day,
                             .isSelected = day.date == selected,
                             .pulse = m_pulse,
                             .showSubtext = m_showSubtext,
                             .rangeRole = role,
                             .isPressed = pressed && *pressed == day.date,
                             .capLeft = inRange && c == rowCaps[r].lo,
                             .capRight = inRange && c == rowCaps[r].hi});
        }
    }
    // After a six-week month, a five-week one leaves cells 35 to 41 over; they would otherwise
    // stay visible and take taps below the last row.
    for (; i < m_cells.size(); ++i)
        m_cells[i]->hide();
}

void MonthBlockView::invalidate(const QRect& area) {
    m_stale += area.isEmpty() ? rect() : area;
    update(area.isEmpty() ? rect() : area);
}

void MonthBlockView::bringDrawingUpToDate(ColorScheme scheme, qreal ratio) {
    // Rounded up so that a fractional edge still has pixels: 301 points at ratio 1.5 need 452.
    // QWidget::height() is qualified because the static height(block) hides it.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(QWidget::height() * ratio)));
    if (m_drawing.size() != pixels || m_drawing.devicePixelRatio() != ratio || m_drawingScheme != scheme) {
        m_drawing = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_drawing.setDevicePixelRatio(ratio);
        m_drawingScheme = scheme;
        // A new QImage has undefined contents, so all of it must be cleared and drawn.
        m_stale = rect();
    }
    if (m_stale.isEmpty())
        return;
    {
        QPainter painter(&m_drawing);
        // The fill and the grid below work on the bounding rectangle; the clip keeps pixels
        // between separate stale areas as they are.
        painter.setClipRegion(m_stale);
        // Source mode replaces old pixels with transparent ones; blending transparency over them
        // would change nothing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(m_stale.boundingRect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::Antialiasing);
        paintGrid(painter, m_stale.boundingRect(), scheme);
    }
    const QRect rescanned = ImageInk::strips(m_stale.boundingRect(), width());
    // Old ink inside the rescanned strips is replaced by what the image holds now, and ink
    // elsewhere is kept. The painter's scope has ended, so the image is complete when it is read.
    m_ink = (m_ink - rescanned) + ImageInk::within(m_drawing, rescanned);
    m_stale = QRegion();
}

void MonthBlockView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The density of what is painted on, which for render() into an image need not be ours.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    bringDrawingUpToDate(panelColorScheme(), ratio);
    m_edgeFade.paint(painter, *this, m_ink & event->rect(), m_drawing);
}

void MonthBlockView::paintGrid(QPainter& painter, const QRectF& area, ColorScheme scheme) const {
    // Cells paint past their own bounds, so a neighbour just outside the area may reach into it
    // and has to be drawn again as well.
    const QRectF dirty = area.adjusted(-DayCellView::overflowMargin, -DayCellView::overflowMargin,
                                       DayCellView::overflowMargin, DayCellView::overflowMargin);
    if (dirty.top() < MonthLayoutIndex::titleHeight)
        MonthTitleView{m_block.title()}.paint(painter, width(), scheme);
    for (std::size_t r = 0; r < m_block.weeks.size(); ++r) {
        for (int c = 0; c < 7; ++c) {
            const DayCellView* view = m_cells[r * 7 + std::size_t(c)];
            const QPointF origin = cellOrigin(int(r), c);
            // isHidden() tells whether the cell itself was hidden; isVisible() would also be false
            // while an ancestor is not shown, as when rendering into an image.
            if (view->isHidden() || !dirty.intersects(QRectF(origin, QSizeF(view->size()))))
                continue;
            painter.save();
            painter.translate(origin);
            view->paint(painter, scheme);
            painter.restore();
        }
    }
}

} // namespace tembrel
