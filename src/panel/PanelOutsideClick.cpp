/*
 * Hides the unpinned panel on a press elsewhere and remembers whether a tray click may still
 * follow. The constructor picks one source of events, the pointer monitor or, without one, focus
 * changes. Both lead to hideForPress(), which sets the state that consumeTrayClick() later reads
 * and clears.
 */
#include "panel/PanelOutsideClick.h"

#include "panel/CalendarPanel.h"
#include "panel/PanelController.h"
#include "platform/GlobalPointerMonitor.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <QWindow>

namespace tembrel {

PanelOutsideClick::PanelOutsideClick(PanelController& controller)
    : m_controller(controller), m_monitor(GlobalPointerMonitor::create()) {
    if (m_monitor) {
        connect(m_monitor.get(), &GlobalPointerMonitor::buttonPressed, this,
                [this] { buttonPressed(QPointF(QCursor::pos())); });
        connect(m_monitor.get(), &GlobalPointerMonitor::leftButtonReleased, this,
                &PanelOutsideClick::leftButtonReleased);
    } else {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &PanelOutsideClick::focusWindowChanged);
    }
}

// Defined here because the unique_ptr needs the complete GlobalPointerMonitor type to delete it.
PanelOutsideClick::~PanelOutsideClick() = default;

void PanelOutsideClick::buttonPressed(QPointF screenPoint) {
    // Each new press forgets the last hide, so an old one cannot swallow a later tray click.
    m_hidPanel = false;
    m_buttonDown = true;
    const CalendarPanel* panel = m_controller.panel();
    if (m_controller.isPinned() || !m_controller.isVisible() ||
        panel->contentRectInScreen().contains(screenPoint))
        return;
    const std::optional<QRectF> trayIcon = m_controller.statusItemAnchor();
    if ((trayIcon && trayIcon->contains(screenPoint)) || isOurOtherWindow(screenPoint))
        return;
    hideForPress(true);
}

void PanelOutsideClick::leftButtonReleased() {
    m_buttonDown = false;
    m_sinceRelease.start();
}

bool PanelOutsideClick::consumeTrayClick() {
    if (!m_hidPanel)
        return false;
    m_hidPanel = false;
    // A click 200 ms after the release belongs to the press, one after 500 ms does not. isValid()
    // covers a timer that was never started.
    return m_buttonDown || (m_sinceRelease.isValid() && m_sinceRelease.elapsed() < trayClickWindowMs);
}

void PanelOutsideClick::hideForPress(bool buttonDown) {
    m_controller.hide();
    // Where the tray reports its icon, a press on it never gets here; only a tray drawn by
    // another process can follow the press with a click.
    m_hidPanel = !m_controller.statusItemAnchor();
    m_buttonDown = buttonDown;
    // A hide caused by focus loss has no release to wait for, so the time counts from the hide
    // itself.
    if (!buttonDown)
        m_sinceRelease.start();
}

bool PanelOutsideClick::isOurOtherWindow(QPointF screenPoint) const {
    const QWidget* widget = QApplication::topLevelAt(screenPoint.toPoint());
    return widget && widget != m_controller.panel();
}

void PanelOutsideClick::focusWindowChanged(QWindow* window) {
    const CalendarPanel* panel = m_controller.panel();
    const bool panelHasFocus = panel && window && window == panel->windowHandle();
    const bool lost = m_panelHadFocus && !panelHasFocus;
    // Updated at every change, before any test of the pin state, so that a loss is noticed only at
    // the moment it happens.
    m_panelHadFocus = panelHasFocus;
    // Focus passing to another of our windows is not a press elsewhere.
    if (lost && window == nullptr && !m_controller.isPinned() && m_controller.isVisible())
        hideForPress(false);
}

} // namespace tembrel
