/*
 * Routes key presses and mouse events to the panel's view model, keyboard navigation and
 * range-drag handler before any widget sees them. eventFilter() lets through four event types, and
 * only as delivered to a QWindow, then hands them to handleKey() or handleMouse(). A true result
 * ends the event's delivery there; false lets it travel on. The view model and the panel are asked
 * of the controller at each event, so neither is kept between events.
 */
#include "panel/PanelEventMonitors.h"

#include "calendar/CalendarKeyboardNavigation.h"
#include "calendar/CalendarViewModel.h"
#include "calendar/RangeSelectionMouseHandler.h"
#include "panel/CalendarPanel.h"
#include "panel/PanelController.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace tembrel {

namespace {

// Whether an event that reached `eventWindow` belongs to the panel.
bool isOwnedByPanel(const QWindow* eventWindow, const QWindow* panelWindow) {
    // The null test matters when no window has the focus and the panel has no native window yet:
    // two null pointers would otherwise count as a match.
    return eventWindow != nullptr && eventWindow == panelWindow;
}

} // namespace

PanelEventMonitors::PanelEventMonitors(PanelController& controller) : m_controller(controller) {
    QCoreApplication::instance()->installEventFilter(this);
}

PanelEventMonitors::~PanelEventMonitors() {
    // instance() is null once the application object is gone, which can happen before this
    // object's turn at shutdown.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool PanelEventMonitors::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        break;
    default:
        return false;
    }
    // Each event reaches the window first and its widgets afterwards; only the window's
    // delivery counts.
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window)
        return false;
    if (event->type() == QEvent::KeyPress)
        return handleKey(*static_cast<QKeyEvent*>(event));
    return handleMouse(*window, *static_cast<QMouseEvent*>(event));
}

bool PanelEventMonitors::handleKey(const QKeyEvent& event) {
    CalendarViewModel* vm = m_controller.viewModel();
    const CalendarPanel* panel = m_controller.panel();
    // The order counts: the panel is dereferenced only after isVisible() has held.
    if (!vm || !m_controller.isVisible() ||
        !isOwnedByPanel(QGuiApplication::focusWindow(), panel->windowHandle()) ||
        event.modifiers().testFlag(Qt::ControlModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Escape:
        // One press undoes one step: with a range selected on an unpinned panel, the first Escape
        // clears the range and the second hides the panel.
        if (vm->cancelRangeSelection())
            return true;
        if (vm->selectionRange()) {
            vm->clearSelectionRange();
            return true;
        }
        if (m_controller.isPinned())
            return false;
        m_controller.hide();
        return true;
    case Qt::Key_T:
        vm->scrollToToday();
        return true;
    default:
        // The search covers all descendants of the panel and is made at each key, so a navigation
        // object created or replaced later is still found.
        if (auto* keyboard = panel->findChild<CalendarKeyboardNavigation*>())
            return keyboard->handleKey(event.key(), event.modifiers());
        return false;
    }
}

bool PanelEventMonitors::handleMouse(QWindow& window, const QMouseEvent& event) {
    CalendarViewModel* vm = m_controller.viewModel();
    if (!vm)
        return false;
    // Null when there is no controller or it is of another type; then only the release outside the
    // window is dealt with, through endPress().
    auto* handler = dynamic_cast<RangeSelectionMouseHandler*>(vm->rangeSelectionController());
    const QPointF point = event.position();
    const bool inWindow = QRectF(QPointF(0, 0), QSizeF(window.size())).contains(point);

    // A release that the implicit grab brings in from outside the window: what a global
    // monitor would report. It still goes on to the widget that had the press.
    if (event.type() == QEvent::MouseButtonRelease && event.button() == Qt::LeftButton && !inWindow) {
        // This comes before the visibility test, so a drag or press is ended even if the panel was
        // hidden while the button was down.
        if (handler)
            handler->finishDragIfActive();
        else
            vm->endPress();
        return false;
    }
    if (!handler || !m_controller.isVisible())
        return false;
    switch (event.type()) {
    case QEvent::MouseMove:
        // A move has no button of its own, so the held buttons are tested here; press and release
        // test the one that changed.
        return event.buttons().testFlag(Qt::LeftButton) && handler->handleMouseDragged(&window, point);
    case QEvent::MouseButtonRelease:
        return event.button() == Qt::LeftButton && handler->handleMouseUp(&window, point);
    case QEvent::MouseButtonPress:
        // Only the press is checked for belonging to the panel; moves and releases go to the
        // handler with whichever window received them.
        return event.button() == Qt::LeftButton &&
               isOwnedByPanel(&window, m_controller.panel()->windowHandle()) &&
               handler->handleMouseDown(&window, point);
    default:
        return false;
    }
}

} // namespace tembrel
