/*
 * Filters the events of the window that holds the attached view and keeps in m_inside whether the
 * pointer was last within the rectangle. That memory is what gives one more refresh on the way
 * out. Events are only observed, and all of them pass on.
 */
#include "panel/PanelPointerTracker.h"

#include "panel/PanelCursor.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace tembrel {

PanelPointerTracker& PanelPointerTracker::shared() {
    static auto* const instance = new PanelPointerTracker; // lives as long as the process
    return *instance;
}

void PanelPointerTracker::attach(QWidget* view, const QRectF& rect) {
    detach();
    // The window sees every pointer event of its widgets, in its own coordinates.
    view->window()->winId();
    m_view = view;
    // The winId() call above forces the native window into being; before the first show
    // windowHandle() could otherwise be null.
    m_window = view->window()->windowHandle();
    m_rect = rect;
    m_inside = false;
    m_window->installEventFilter(this);
}

void PanelPointerTracker::detach() {
    if (m_window)
        m_window->removeEventFilter(this);
    m_view = nullptr;
    m_window = nullptr;
    m_inside = false;
}

bool PanelPointerTracker::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window || !m_view)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        pointerAt(static_cast<QEnterEvent*>(event)->position());
        break;
    case QEvent::MouseMove:
        pointerAt(static_cast<QMouseEvent*>(event)->position());
        break;
    case QEvent::Leave:
        pointerLeft();
        break;
    default:
        break;
    }
    return false;
}

void PanelPointerTracker::pointerAt(QPointF windowPoint) {
    // The rectangle is in view coordinates: with the view at (10, 20) in its window, window point
    // (15, 50) becomes (5, 30).
    const bool inside = m_rect.contains(m_view->mapFrom(m_view->window(), windowPoint));
    if (inside || m_inside) // entered, moved inside, or left
        PanelCursor::refresh();
    m_inside = inside;
}

void PanelPointerTracker::pointerLeft() {
    if (!m_inside)
        return;
    m_inside = false;
    PanelCursor::refresh();
}

} // namespace tembrel
