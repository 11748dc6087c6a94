/*
 * Tells by pointer comparison whether the panel's window received an event; a null event window
 * never matches, even against a null panel window.
 */
#include "panel/PanelEventScope.h"

namespace tembrel::PanelEventScope {

bool isOwnedByPanel(const QWindow* eventWindow, const QWindow* panelWindow) {
    return eventWindow != nullptr && eventWindow == panelWindow;
}

bool startsRangeSelection(const QWindow* eventWindow, const QWindow* panelWindow, QPointF point,
                          const QRectF& scrollArea) {
    return isOwnedByPanel(eventWindow, panelWindow) && scrollArea.contains(point);
}

} // namespace tembrel::PanelEventScope
