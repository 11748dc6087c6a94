#pragma once

#include <QPointF>
#include <QRectF>

class QWindow;

// Whether an event belongs to the panel.
namespace tembrel::PanelEventScope {

bool isOwnedByPanel(const QWindow* eventWindow, const QWindow* panelWindow);

// A press that may start selecting a range of days: in the panel, inside the scroll area
// (both in the panel window's coordinates).
bool startsRangeSelection(const QWindow* eventWindow, const QWindow* panelWindow, QPointF point,
                          const QRectF& scrollArea);

} // namespace tembrel::PanelEventScope
