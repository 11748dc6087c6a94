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

// A layer of `pixels` over one buffer kept from band to band: bands are painted one at a time on
// the GUI thread, and a fresh image for each would be an allocation per band in every frame.
QImage scratchLayer(QSize pixels) {
    static QImage buffer;
    if (buffer.width() < pixels.width() || buffer.height() < pixels.height())
        buffer = QImage(pixels.expandedTo(buffer.size()), QImage::Format_ARGB32_Premultiplied);
    return QImage(buffer.bits(), pixels.width(), pixels.height(), buffer.bytesPerLine(),
                  QImage::Format_ARGB32_Premultiplied);
}

// `part` drawn into a layer over `area` (its bounding rectangle) whose alpha then falls to 0
// at `clearY` from 1 at `solidY`.
void paintFading(QPainter& painter, const QRect& area, const QRegion& part, double clearY, double solidY,
                 const std::function<void(QPainter&, const QRegion&)>& draw) {
    // The density of what is painted on: for render() into an image it need not be the widget's.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    QImage layer =
        scratchLayer({int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio))});
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHints(painter.renderHints());
        layerPainter.translate(-area.topLeft());
        draw(layerPainter, part);
        QLinearGradient fade(0, clearY, 0, solidY);
        fade.setColorAt(0, Qt::transparent);
        fade.setColorAt(1, Qt::black);
        layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layerPainter.fillRect(area, fade);
    }
    painter.drawImage(area.topLeft(), layer);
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
