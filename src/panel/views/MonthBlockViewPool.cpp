#include "panel/views/MonthBlockViewPool.h"

#include "calendar/CalendarViewModel.h"
#include "panel/views/MonthBlockView.h"

namespace tembrel {

MonthBlockViewPool::MonthBlockViewPool(CalendarViewModel& vm, QWidget* parent) : QWidget(parent), m_vm(&vm) {
    hide();
}

MonthBlockView* MonthBlockViewPool::lend(QWidget* holder) {
    if (m_spares.empty())
        return new MonthBlockView(*m_vm, holder);
    MonthBlockView* view = m_spares.back();
    m_spares.pop_back();
    view->setParent(holder);
    return view;
}

void MonthBlockViewPool::giveBack(MonthBlockView* view) {
    view->hide();
    view->clear();
    if (m_spares.size() >= spareLimit) {
        view->deleteLater(); // it may be handling the event that sent it back
        return;
    }
    view->setParent(this);
    m_spares.push_back(view);
}

} // namespace tembrel
