/*
 * Recycles month grids between the slots that show them. A grid is either lent, as a child of its
 * holder and tracked by a weak pointer, or spare, as a hidden child of the pool. Since a holder
 * deletes its children, lent entries can turn null, and the methods here skip or purge them.
 */
#include "panel/views/MonthBlockViewPool.h"

#include "calendar/CalendarViewModel.h"
#include "panel/views/MonthBlockView.h"

namespace tembrel {

MonthBlockViewPool::MonthBlockViewPool(CalendarViewModel& vm, QWidget* parent) : QWidget(parent), m_vm(&vm) {
    hide();
}

// Purges entries of deleted holders first, so the list does not grow with dead pointers.
// setParent() hides a widget, so the borrower must show the grid itself.
MonthBlockView* MonthBlockViewPool::lend(QWidget* holder) {
    std::erase_if(m_lent, [](const QPointer<MonthBlockView>& lent) { return lent.isNull(); });
    MonthBlockView* view = nullptr;
    if (m_spares.empty()) {
        view = new MonthBlockView(*m_vm, holder);
    } else {
        view = m_spares.back();
        m_spares.pop_back();
        view->setParent(holder);
    }
    m_lent.emplace_back(view);
    return view;
}

void MonthBlockViewPool::giveBack(MonthBlockView* view) {
    std::erase_if(m_lent,
                  [view](const QPointer<MonthBlockView>& lent) { return lent.isNull() || lent == view; });
    view->hide();
    view->clear();
    // With two spares waiting, a third returned grid is deleted.
    if (m_spares.size() >= spareLimit) {
        view->deleteLater(); // it may be handling the event that sent it back
        return;
    }
    view->setParent(this);
    m_spares.push_back(view);
}

void MonthBlockViewPool::dropDrawingsOutOfSight(const QWidget& viewport) {
    for (const QPointer<MonthBlockView>& view : m_lent) {
        if (!view || !view->holdsDrawing())
            continue;
        // mapTo() needs the viewport to be an ancestor of the grid. A grid that only touches the
        // viewport's edge does not intersect it and loses its drawing.
        const QRect inViewport(view->mapTo(&viewport, QPoint(0, 0)), view->size());
        if (!view->isVisible() || !inViewport.intersects(viewport.rect()))
            view->dropDrawing();
    }
}

void MonthBlockViewPool::dropDrawings() {
    for (const QPointer<MonthBlockView>& view : m_lent) {
        if (view)
            view->dropDrawing();
    }
}

std::vector<const MonthBlockView*> MonthBlockViewPool::gridsHoldingDrawings() const {
    std::vector<const MonthBlockView*> holding;
    for (const QPointer<MonthBlockView>& view : m_lent) {
        if (view && view->holdsDrawing())
            holding.push_back(view);
    }
    return holding;
}

} // namespace tembrel
