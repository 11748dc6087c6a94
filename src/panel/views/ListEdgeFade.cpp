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

// `area` drawn into a layer whose alpha then falls to 0 at `clearY` from 1 at `solidY`.
void paintFading(QPainter& painter, const QRectF& area, double clearY, double solidY,
                 const std::function<void(QPainter&, const QRectF&)>& draw) {
    // The density of what is painted on: for render() into an image it need not be the widget's.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    QImage layer(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHints(painter.renderHints());
        layerPainter.translate(-area.topLeft());
        draw(layerPainter, area);
        QLinearGradient fade(0, clearY, 0, solidY);
        fade.setColorAt(0, Qt::transparent);
        fade.setColorAt(1, Qt::black);
        layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layerPainter.fillRect(area, fade);
    }
    painter.drawImage(area.topLeft(), layer);
}

} // namespace

void ListEdgeFade::paint(QPainter& painter, const QWidget& widget, const QRect& area,
                         const std::function<void(QPainter&, const QRectF&)>& draw) const {
    const QWidget* viewport = m_viewport.data();
    if (!viewport || !viewport->isAncestorOf(&widget)) {
        draw(painter, area);
        return;
    }
    const int fade = int(Constants::scrollBottomFadeHeight);
    const int top = -widget.mapTo(viewport, QPoint(0, 0)).y(); // the viewport's top edge
    const int bottom = top + viewport->height();
    const QRect topBand(area.left(), top, area.width(), fade);
    const QRect bottomBand(area.left(), bottom - fade, area.width(), fade);

    painter.save();
    painter.setClipRegion(QRegion(area) - topBand - bottomBand, Qt::IntersectClip);
    draw(painter, area);
    painter.restore();
    if (const QRect reached = topBand & area; !reached.isEmpty())
        paintFading(painter, reached, top, top + fade, draw);
    if (const QRect reached = bottomBand & area; !reached.isEmpty())
        paintFading(painter, reached, bottom, bottom - fade, draw);
}

} // namespace tembrel
