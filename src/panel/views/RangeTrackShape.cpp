/*
 * Traces the outline clockwise from the top left with the rectangle's corner at 0,0 and shifts it
 * into place at the end.
 */
#include "panel/views/RangeTrackShape.h"

#include "design/PathArc.h"

#include <algorithm>
#include <numbers>

namespace tembrel {

QPainterPath RangeTrackShape::path(const QRectF& rect) const {
    constexpr double quarter = std::numbers::pi / 2;
    const double w = rect.width();
    const double h = rect.height();
    // The radius is held to half of either side: 40 by 20 with radius 14 gives min(14, 20, 10) =
    // 10. At 0 a capped side is left open too.
    const double r = std::max(0.0, std::min({radius, w / 2, h / 2}));
    const double a = capLeft ? r : 0;
    const double b = capRight ? r : 0;

    QPainterPath path;
    path.moveTo(a, 0);
    path.lineTo(w - b, 0);
    if (b > 0) {
        appendArc(path, {w - r, r}, r, -quarter, 0);
        path.lineTo(w, h - r);
        appendArc(path, {w - r, h - r}, r, 0, quarter);
    } else {
        path.moveTo(w, h); // the open end draws no vertical edge
    }
    path.lineTo(a, h);
    if (a > 0) {
        appendArc(path, {r, h - r}, r, quarter, 2 * quarter);
        path.lineTo(0, r);
        appendArc(path, {r, r}, r, 2 * quarter, 3 * quarter);
    }
    return path.translated(rect.topLeft());
}

} // namespace tembrel
