/*
 * Paints one bar twice, turned by 45 degrees either way.
 */
#include "panel/views/XMark.h"

#include <QPainter>

namespace tembrel {

void XMark::paint(QPainter& painter, QPointF centre) {
    // Centred on the origin, so that after the move to the centre each turn is about the bar's
    // middle.
    const QRectF bar(-barLength / 2, -barThickness / 2, barLength, barThickness);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (const double angle : {45.0, -45.0}) {
        painter.save();
        painter.translate(centre);
        painter.rotate(angle);
        painter.drawRoundedRect(bar, barThickness / 2, barThickness / 2);
        painter.restore();
    }
    painter.restore();
}

} // namespace tembrel
