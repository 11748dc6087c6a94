/*
 * Paints the outline in two passes: a blurred image of a wide stroke, then the sharp line over it.
 * Each pass saves and restores the painter, so the caller's state and the second pass are
 * untouched by the first one's reset transform and opacity.
 */
#include "panel/views/DragSelectionOutline.h"

#include "design/ShadowRaster.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace tembrel {

void DragSelectionOutline::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // The glow: the wide stroke as a filled shape, blurred in device pixels.
    QPainterPathStroker stroker;
    stroker.setWidth(glowSpread);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    const QTransform toDevice = painter.combinedTransform();
    const QPainterPath glow = toDevice.map(stroker.createStroke(shape));
    const QRectF bounds = glow.boundingRect();
    // The square root of the area scale is the length scale, which turns the blur into device
    // pixels: at a plain scale of 2 the determinant is 4, and a blur of 15 becomes 30.
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    const DeviceShadowLayer layer{glowBlur * scale, QPointF(0, 0), 1};
    // Moved to the origin for rendering; bounds keeps the place on the device for drawing the
    // result.
    ShadowImage blurred = renderShadow(glow.translated(-bounds.topLeft()), {&layer, 1}, glowColor.rgb());
    // Drawn pixel for pixel: with the transform reset, the painter still counts in points.
    const qreal ratio = painter.device()->devicePixelRatio();
    blurred.image.setDevicePixelRatio(ratio);
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * glowStrength * glowColor.alphaF());
    // shapeOrigin is taken off so that the shape, and not the image's corner, lands on bounds.
    // Dividing by the ratio turns device pixels back into the painter's points.
    painter.drawImage(QPointF(bounds.topLeft().toPoint() - blurred.shapeOrigin) / ratio, blurred.image);
    painter.restore();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(strokeColor, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

} // namespace tembrel
