#include "design/ContinuousCorners.h"

#include "design/PathArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tembrel {

namespace {

// How much of each corner is eased in rather than circular: 0 gives a circular corner, 1 a
// corner with no circular part. 0.6 runs each corner 1.6 radii along its edges.
constexpr double cornerSmoothing = 0.6;

struct CornerFrame {
    QPointF corner;
    QPointF alongFirst;  // unit vector from the corner back along the edge arriving at it
    QPointF alongSecond; // unit vector from the corner along the edge leaving it
};

// Adds one corner, arriving along the first edge and leaving along the second. In the corner's
// own frame u runs along the first edge and v along the second, both away from the corner.
void addCorner(QPainterPath& path, const CornerFrame& frame, double radius, double smoothing, bool first) {
    const auto at = [&](double u, double v) {
        return frame.corner + frame.alongFirst * u + frame.alongSecond * v;
    };
    const double alpha = std::numbers::pi / 4 * smoothing; // turn made by each eased piece
    const double extent = (1 + smoothing) * radius;
    const double tangentMeet = radius * (1 - std::tan(alpha / 2));
    const double handle = extent - (extent - tangentMeet) * 2.0 / 3.0;
    const QPointF arcStart = at(radius * (1 - std::sin(alpha)), radius * (1 - std::cos(alpha)));

    if (first)
        path.moveTo(at(extent, 0));
    else
        path.lineTo(at(extent, 0));
    path.cubicTo(at(handle, 0), at(tangentMeet, 0), arcStart);

    // The circular middle: angles of the centre-to-point vector in path coordinates.
    const QPointF centre = at(radius, radius);
    const QPointF fromCentre = arcStart - centre;
    const double startAngle = std::atan2(fromCentre.y(), fromCentre.x());
    const double arcSweep = std::numbers::pi / 2 * (1 - smoothing);
    // The outline runs clockwise on screen, which is the direction of growing angles here.
    if (arcSweep > 0)
        appendArc(path, centre, radius, startAngle, startAngle + arcSweep);

    path.cubicTo(at(0, tangentMeet), at(0, handle), at(0, extent));
}

} // namespace

void addContinuousRoundedRect(QPainterPath& path, const QRectF& rect, double radius) {
    const QRectF r = rect.normalized();
    const double halfSide = std::min(r.width(), r.height()) / 2;
    const double clamped = std::clamp(radius, 0.0, halfSide);
    if (clamped <= 0) {
        path.addRect(r);
        return;
    }
    // Run out of edge: give up easing before giving up radius, so a capsule stays a capsule.
    const double smoothing = std::clamp(std::min(cornerSmoothing, halfSide / clamped - 1), 0.0, 1.0);

    const QPointF right(1, 0), down(0, 1);
    const CornerFrame corners[] = {
        {r.topRight(), -right, down},
        {r.bottomRight(), -down, -right},
        {r.bottomLeft(), right, -down},
        {r.topLeft(), down, right},
    };
    bool first = true;
    for (const CornerFrame& frame : corners) {
        addCorner(path, frame, clamped, smoothing, first);
        first = false;
    }
    path.closeSubpath();
}

double continuousCornerExtent(double radius) {
    return (1 + cornerSmoothing) * std::max(radius, 0.0);
}

QPainterPath continuousRoundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    addContinuousRoundedRect(path, rect, radius);
    return path;
}

} // namespace tembrel
