/*
 * Paints a disc in layers, each over the last: a shadow when raised, the flat fill, vertical
 * shading, then a thin rim. Pressing swaps the raised cap's shadow and darkens the sunken cap's
 * top shading; the other layers stay the same. Painter state is saved and restored, so the
 * caller's settings survive.
 */
#include "panel/views/PinSurface.h"

#include "design/Constants.h"
#include "design/NaturalShadow.h"

#include <QLinearGradient>
#include <QPainter>

namespace tembrel {

namespace {

QColor black(double opacity) {
    return QColor::fromRgbF(0, 0, 0, float(opacity));
}

QColor white(double opacity) {
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

QLinearGradient vertical(const QRectF& rect, std::initializer_list<std::pair<double, QColor>> stops) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    for (const auto& [at, colour] : stops)
        gradient.setColorAt(at, colour);
    return gradient;
}

} // namespace

void PinSurface::paint(QPainter& painter, const QRectF& rect) const {
    using namespace Constants;
    const double side = std::min(rect.width(), rect.height());
    // A 30 × 24 rectangle gets a centred circle 24 wide, not an oval.
    QRectF circle(0, 0, side, side);
    circle.moveCenter(rect.center());
    QPainterPath disc;
    disc.addEllipse(circle);
    const QColor clear = Qt::transparent;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted first so that the fill covers whatever part of the shadow lies within the disc.
    if (!pinned)
        NaturalShadow{disc, pressed ? pinPressedShadow : pinShadow}.paint(painter);
    painter.fillPath(disc, (pinned ? Tone::pinCapSunken : Tone::pinCap).color(scheme));

    // Inner shading: a dark top edge when sunken, a faint dark bottom when raised.
    const QLinearGradient shading =
        pinned ? vertical(circle, {{0, black(pressed ? 0.3 : 0.22)}, {0.26, clear}, {0.5, clear}, {1, clear}})
               : vertical(circle, {{0, clear}, {0.26, clear}, {0.5, clear}, {1, black(0.05)}});
    painter.fillPath(disc, shading);

    // The rim, stroked inside the border.
    const QLinearGradient rim = pinned ? vertical(circle, {{0, black(0.22)}, {0.5, clear}, {1, white(0.7)}})
                                       : vertical(circle, {{0, white(0.6)}, {0.5, clear}, {1, black(0.18)}});
    painter.setPen(QPen(QBrush(rim), 1));
    painter.setBrush(Qt::NoBrush);
    // Pulling the ellipse in by half the pen width keeps the stroke inside: for a 24-wide disc it
    // covers radii 11 to 12.
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

} // namespace tembrel
