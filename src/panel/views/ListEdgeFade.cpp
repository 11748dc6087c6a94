#include "panel/views/ListEdgeFade.h"

#include "design/Constants.h"

#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <cmath>

namespace tembrel {

namespace {

// The layer a band fades in, kept from band to band with its paint engine: bands are painted
// one at a time on the GUI thread, and a fresh image for each, in every frame, cost an allocation
// and a new engine each time. It is at least `pixels` large; only that corner is used.
QImage& layerOf(QSize pixels, qreal ratio) {
    static QImage layer;
    if (layer.width() < pixels.width() || layer.height() < pixels.height() ||
        layer.devicePixelRatio() != ratio) {
        layer = QImage(pixels.expandedTo(layer.size()), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
    }
    return layer;
}

// `part` drawn into a layer over `area` (its bounding rectangle) whose alpha then falls to 0
// at `clearY` from 1 at `solidY`.
void paintFading(QPainter& painter, const QRect& area, const QRegion& part, double clearY, double solidY,
                 const std::function<void(QPainter&, const QRegion&)>& draw) {
    // The density of what is painted on: for render() into an image it need not be the widget's.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    const QRect used(0, 0, int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)));
    QImage& layer = layerOf(used.size(), ratio);
    {
        QPainter layerPainter(&layer);
        layerPainter.setCompositionMode(QPainter::CompositionMode_Source);
        layerPainter.setClipRect(QRectF(used.topLeft(), QSizeF(used.size()) / ratio));
        layerPainter.fillRect(layer.rect(), Qt::transparent);
        layerPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        layerPainter.setRenderHints(painter.renderHints());
        layerPainter.translate(-area.topLeft());
        draw(layerPainter, part);
        QLinearGradient fade(0, clearY, 0, solidY);
        fade.setColorAt(0, Qt::transparent);
        fade.setColorAt(1, Qt::black);
        layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layerPainter.fillRect(area, fade);
    }
    painter.drawImage(QPointF(area.topLeft()), layer, QRectF(used));
}

// What `area` holds of `band`, with the band's rows whole so that the fade falls the same way
// however little of it is drawn.
void paintBand(QPainter& painter, const QRegion& area, const QRect& band, double clearY, double solidY,
               const std::function<void(QPainter&, const QRegion&)>& draw) {
    const QRegion part = area & band;
    if (part.isEmpty())
        return;
    const QRect reached = area.boundingRect() & band;
    const QRect span = part.boundingRect();
    paintFading(painter, QRect(span.left(), reached.top(), span.width(), reached.height()), part, clearY,
                solidY, draw);
}

} // namespace

void ListEdgeFade::paint(QPainter& painter, const QWidget& widget, const QRegion& area,
                         const std::function<void(QPainter&, const QRegion&)>& draw) const {
    const QWidget* viewport = m_viewport.data();
    if (!viewport || !viewport->isAncestorOf(&widget)) {
        draw(painter, area);
        return;
    }
    const QRect bounds = area.boundingRect();
    const int fade = int(Constants::scrollBottomFadeHeight);
    const int top = -widget.mapTo(viewport, QPoint(0, 0)).y(); // the viewport's top edge
    const int bottom = top + viewport->height();
    const QRect topBand(bounds.left(), top, bounds.width(), fade);
    const QRect bottomBand(bounds.left(), bottom - fade, bounds.width(), fade);

    const QRegion away = QRegion(bounds) - topBand - bottomBand;
    if (const QRegion part = area & away; !part.isEmpty()) {
        painter.save();
        painter.setClipRegion(QRegion(part.boundingRect()) & away, Qt::IntersectClip);
        draw(painter, part);
        painter.restore();
    }
    paintBand(painter, area, topBand, top, top + fade, draw);
    paintBand(painter, area, bottomBand, bottom, bottom - fade, draw);
}

} // namespace tembrel
