/*
 * Shows either a borrowed month grid or a painted skeleton at one place in the scroll document.
 * show() chooses between them, and m_blockView being set is the sole mark of the grid state. The
 * grid is a child of the slot while borrowed and goes back to the pool when the skeleton returns.
 */
#include "panel/views/MonthSlotView.h"

#include "calendar/CalendarViewModel.h"
#include "design/Constants.h"
#include "panel/views/InterruptibleScrollView.h"
#include "panel/views/MonthBlockView.h"
#include "panel/views/MonthBlockViewPool.h"
#include "panel/views/PanelColorScheme.h"
#include "panel/views/SkeletonMonthView.h"

#include <QPaintEvent>
#include <QPainter>
#include <utility>

namespace tembrel {

MonthSlotView::MonthSlotView(CalendarViewModel& vm, InterruptibleScrollView& scrollView,
                             MonthBlockViewPool& pool)
    : QWidget(scrollView.viewport()), m_vm(&vm), m_scrollView(scrollView), m_pool(pool) {
    setAttribute(Qt::WA_NoSystemBackground);
    // A slot starts without a grid, so it lets pointer input through until show() gives it one.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The grid takes the model's day-cell inputs itself; these two come through the slot.
    connect(&vm, &CalendarViewModel::pulseTodayChanged, this, &MonthSlotView::refreshBlock);
    connect(&vm, &CalendarViewModel::showLunarInGridChanged, this, &MonthSlotView::refreshBlock);
    m_edgeFade.setViewport(scrollView.viewport());
    // Qualified because the show() overload of this class hides QWidget's. A child created under a
    // visible parent stays hidden until shown.
    QWidget::show();
}

bool MonthSlotView::showsBlock() const {
    return m_blockView != nullptr;
}

MonthBlockView* MonthSlotView::blockView() const {
    return showsBlock() ? m_blockView : nullptr;
}

void MonthSlotView::show(int index, const std::optional<MonthBlock>& block, bool materializeRealBlocks) {
    m_index = index;
    if (!block || !materializeRealBlocks || !m_vm) {
        showSkeleton();
        return;
    }
    // A grid already held is kept for the next month, so moving from block to block does not go
    // through the pool.
    if (!m_blockView) {
        m_blockView = m_pool.lend(this);
        m_blockView->fadeAtEdgesOf(m_scrollView.viewport());
    }
    m_blockView->setBlock(*block, m_vm->pulseToday(), m_vm->showLunarInGrid());
    m_blockView->show();
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    update();
}

void MonthSlotView::showSkeleton() {
    // The member is nulled before giveBack() runs, so the slot no longer counts as showing a grid
    // while the pool clears it.
    if (m_blockView) {
        // A grid that comes back is a new grid, with fresh cells.
        m_pool.giveBack(std::exchange(m_blockView, nullptr));
    }
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    update();
}

// The block passed is the grid's own m_block. It compares equal, so setBlock() does not invalidate
// the whole drawing and just feeds the cells the new settings.
void MonthSlotView::refreshBlock() {
    if (showsBlock() && m_vm)
        m_blockView->setBlock(m_blockView->block(), m_vm->pulseToday(), m_vm->showLunarInGrid());
}

void MonthSlotView::place(double topY, double height) {
    m_scrollView.placeInDocument(this, QRectF(0, topY, Constants::panelWidth, height));
}

void MonthSlotView::paintEvent(QPaintEvent* event) {
    // The grid child paints itself, and an index below zero means show() has not been called yet.
    if (showsBlock() || m_index < 0)
        return;
    QPainter painter(this);
    m_edgeFade.paint(painter, *this, event->rect(), [this](QPainter& target, const QRegion&) {
        SkeletonMonthView{m_index}.paint(target, panelColorScheme());
    });
}

} // namespace tembrel
