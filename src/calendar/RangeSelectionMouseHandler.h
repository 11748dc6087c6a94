#pragma once

#include <QPointF>

class QWindow;

namespace tembrel {

// What the panel's event filter feeds to the range-drag controller: the left button's press,
// drags and release in the panel (in window coordinates, y downwards), and the release that
// falls outside the panel window. The controller the view model holds
// (CalendarViewModel::rangeSelectionController) implements this beside RangeDragCanceller.
// A handler that returns true takes the event from the views.
class RangeSelectionMouseHandler {
public:
    virtual bool handleMouseDown(const QWindow* eventWindow, QPointF windowPoint) = 0;
    virtual bool handleMouseDragged(const QWindow* eventWindow, QPointF windowPoint) = 0;
    virtual bool handleMouseUp(const QWindow* eventWindow, QPointF windowPoint) = 0;
    // A release outside the panel: finishes a drag and returns true, or ends the press.
    virtual bool finishDragIfActive() = 0;

protected:
    ~RangeSelectionMouseHandler() = default;
};

} // namespace tembrel
