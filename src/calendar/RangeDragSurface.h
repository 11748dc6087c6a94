#pragma once

#include <QRectF>

class QWindow;

namespace tembrel {

// What the range-drag controller needs of the month list: where its viewport sits in the
// panel window, and the document's scroll offset (y grows downwards from the top of January
// 1901; the document is as wide as the viewport).
class RangeDragSurface {
public:
    virtual ~RangeDragSurface() = default;
    // The window the list is shown in; nullptr while it is in none.
    virtual const QWindow* window() const = 0;
    // The viewport's rectangle in that window's coordinates (origin top-left).
    virtual QRectF frameInWindow() const = 0;
    virtual double offsetY() const = 0;
    // Moves the document at once; the list treats it as any other scroll.
    virtual void setOffsetY(double y) = 0;
};

} // namespace tembrel
