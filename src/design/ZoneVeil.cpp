/*
 * Lays a zone's veil with one fill, skipping it when the alpha is zero.
 */
#include "design/ZoneVeil.h"

#include <QPainter>

namespace tembrel {

void ZoneVeil::paint(QPainter& painter, const QRectF& rect) const {
    const QColor veil = tint.veilColor(colorScheme);
    if (veil.alpha() > 0)
        painter.fillRect(rect, veil);
}

} // namespace tembrel
