#pragma once

#include <QPainterPath>
#include <QPointF>

namespace tembrel {

// Appends a circular arc around `centre` from angle `startAngle` to `endAngle` (radians, measured
// in the path's own top-down coordinates, so increasing angles turn clockwise on screen) as cubic
// pieces of at most a quarter turn. The arc is joined to the path's current point by a line.
void appendArc(QPainterPath& path, QPointF centre, double radius, double startAngle, double endAngle);

} // namespace tembrel
