/*
 * Strokes an icon's path and leaves the painter's state as it was; an icon larger than the bounds
 * spills over them evenly.
 */
#include "design/LucideImage.h"

#include "design/LucideShape.h"

#include <QPainter>
#include <QPen>

namespace tembrel {

QRectF LucideImage::frame(const QRectF& bounds) const {
    QRectF square(0, 0, size, size);
    square.moveCenter(bounds.center());
    return square;
}

void LucideImage::paint(QPainter& painter, const QRectF& bounds) const {
    // A size of 12 with strokeWidth 2 gives a 1-point line.
    QPen pen(color, size * strokeWidth / 24, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(LucideShape(glyph).path(frame(bounds)));
    painter.restore();
}

} // namespace tembrel
