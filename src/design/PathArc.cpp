/*
 * Approximates a circular arc with equal cubic Bézier pieces, first moving an empty path to the
 * arc's start or joining a non-empty one to it.
 */
#include "design/PathArc.h"

#include <cmath>
#include <numbers>

namespace tembrel {

void appendArc(QPainterPath& path, QPointF centre, double radius, double startAngle, double endAngle) {
    const auto pointAt = [&](double angle) {
        return centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
    };
    const QPointF start = pointAt(startAngle);
    if (path.elementCount() == 0)
        path.moveTo(start);
    else if (path.currentPosition() != start)
        path.lineTo(start);

    const double sweep = endAngle - startAngle;
    // Subtracting 1e-9 keeps rounding noise from adding a piece: a sweep a hair above pi/2 still
    // gives one, and 3 pi/2 gives three. The minimum of one keeps the division below valid for a
    // zero sweep.
    const int pieces = std::max(1, int(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    const double step = sweep / pieces;
    // Control-point distance of the cubic that best matches a circular arc of this angle.
    const double handle = 4.0 / 3.0 * std::tan(step / 4) * radius;
    for (int i = 0; i < pieces; ++i) {
        const double a0 = startAngle + step * i;
        const double a1 = a0 + step;
        const QPointF p0 = pointAt(a0);
        const QPointF p1 = pointAt(a1);
        // Unit tangents towards increasing angles. A negative sweep makes handle negative too, so
        // the control points still lie along the direction of travel.
        const QPointF t0(-std::sin(a0), std::cos(a0));
        const QPointF t1(-std::sin(a1), std::cos(a1));
        path.cubicTo(p0 + t0 * handle, p1 - t1 * handle, p1);
    }
}

} // namespace tembrel
