#pragma once

#include <QPainterPath>
#include <QRectF>

namespace tembrel {

// A rounded rectangle whose corners blend into the edges with no jump in curvature: each corner
// starts further along the edge than a circular corner of the same radius would, eases in with a
// cubic and only its middle follows the circle. Radii larger than half the shorter side are
// reduced, and the easing shrinks as the rectangle runs short of edge, down to a capsule.
QPainterPath continuousRoundedRect(const QRectF& rect, double radius);

// How far along each edge a corner of `radius` runs before the edge is straight (at most: a
// rectangle too short for it gets shorter corners).
double continuousCornerExtent(double radius);

// Appends the same outline as a closed subpath.
void addContinuousRoundedRect(QPainterPath& path, const QRectF& rect, double radius);

} // namespace tembrel
