#pragma once

#include <QPainterPath>
#include <QRectF>

namespace tembrel {

// One cell's piece of the selected range's band: the top and bottom edges, closed by a rounded
// cap on a capped side and left open on the other, so that the pieces of neighbouring cells read
// as one band. The outline is stroked, never filled, and is not closed.
struct RangeTrackShape {
    bool capLeft = false;
    bool capRight = false;
    double radius = 0;

    QPainterPath path(const QRectF& rect) const;
};

} // namespace tembrel
