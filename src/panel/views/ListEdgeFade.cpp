#include "panel/views/ListEdgeFade.h"

#include "design/Constants.h"

#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tembrel {

namespace {

// `image` grown to at least `pixels` at `ratio`. The images bands are faded with are kept from
// band to band, and with them their paint engines: bands are painted one at a time on the GUI
// thread, and fresh images for each, in every frame, cost allocations and new engines each time.
QImage& atLeast(QImage& image, QSize pixels, qreal ratio) {
    if (image.width() < pixels.width() || image.height() < pixels.height() ||
        image.devicePixelRatio() != ratio) {
        image = QImage(pixels.expandedTo(image.size()), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
    }
    return image;
}

// The layer a band fades in; only its top-left corner of the band's size is used.
QImage& layerOf(QSize pixels, qreal ratio) {
    static QImage layer;
    return atLeast(layer, pixels, ratio);
}

// Fills a band's layer (the top-left corner `used` of it, over `area`) with `part`, faded.
using FillLayer = std::function<void(QImage& layer, const QRect& used, const QRect& area, const QRegion& part,
                                     const QLinearGradient& fade)>;

// `part` drawn into a layer over `area` (its bounding rectangle) whose alpha then falls to 0
// at `clearY` from 1 at `solidY`.
void paintFading(QPainter& painter, const QRect& area, const QRegion& part, double clearY, double solidY,
                 const FillLayer& fill) {
    // The density of what is painted on: for render() into an image it need not be the widget's.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    const QRect used(0, 0, int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)));
    QImage& layer = layerOf(used.size(), ratio);
    QLinearGradient fade(0, clearY, 0, solidY);
    fade.setColorAt(0, Qt::transparent);
    fade.setColorAt(1, Qt::black);
    fill(layer, used, area, part, fade);
    painter.drawImage(QPointF(area.topLeft()), layer, QRectF(used));
}

// Whatever `draw` draws, then the fade laid over it.
FillLayer drawnAndFaded(const QPainter& painter, const std::function<void(QPainter&, const QRegion&)>& draw) {
    return [hints = painter.renderHints(), &draw](QImage& layer, const QRect& used, const QRect& area,
                                                  const QRegion& part, const QLinearGradient& fade) {
        const qreal ratio = layer.devicePixelRatio();
        QPainter layerPainter(&layer);
        layerPainter.setCompositionMode(QPainter::CompositionMode_Source);
        layerPainter.setClipRect(QRectF(used.topLeft(), QSizeF(used.size()) / ratio));
        layerPainter.fillRect(layer.rect(), Qt::transparent);
        layerPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        layerPainter.setRenderHints(hints);
        layerPainter.translate(-area.topLeft());
        draw(layerPainter, part);
        layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layerPainter.fillRect(area, fade);
    };
}

// Each channel times alpha / 255, rounded as the raster engine rounds it.
QRgb scaled(QRgb pixel, uint alpha) {
    quint64 t = ((quint64(pixel) | (quint64(pixel) << 24)) & 0x00ff00ff00ff00ffULL) * alpha;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return QRgb(t) | QRgb(t >> 24);
}

// The alpha the fade leaves in each pixel row of `area`: the raster engine's own gradient, laid
// the same way over a column of opaque white.
std::vector<uint> rowAlphas(const QRect& area, int rows, qreal ratio, const QLinearGradient& fade) {
    static QImage kept;
    QImage& column = atLeast(kept, {int(std::ceil(ratio)), rows}, ratio);
    column.fill(Qt::white);
    {
        QPainter painter(&column);
        painter.translate(-area.topLeft());
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), fade);
    }
    std::vector<uint> alphas(static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y)
        alphas[std::size_t(y)] = uint(qAlpha(column.pixel(0, y)));
    return alphas;
}

// The pixels of `image` (in the widget's coordinates, at a whole-number ratio) times the fade:
// what drawing them into the cleared layer and laying the fade over them gives, in one pass.
FillLayer copiedAndFaded(const QImage& image) {
    return [&image](QImage& layer, const QRect& used, const QRect& area, const QRegion& part,
                    const QLinearGradient& fade) {
        const int ratio = int(layer.devicePixelRatio());
        const std::vector<uint> alphas = rowAlphas(area, used.height(), ratio, fade);
        for (int y = 0; y < used.height(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(layer.scanLine(y)), used.width(), 0);
        const QRect pixels(QPoint(0, 0), image.size());
        for (const QRect& rect : part) {
            const QRect from = QRect(rect.topLeft() * ratio, rect.size() * ratio) & pixels;
            const QPoint to = from.topLeft() - area.topLeft() * ratio;
            for (int y = 0; y < from.height(); ++y) {
                const uint alpha = alphas[std::size_t(to.y() + y)];
                const auto* source =
                    reinterpret_cast<const QRgb*>(image.constScanLine(from.top() + y)) + from.left();
                auto* target = reinterpret_cast<QRgb*>(layer.scanLine(to.y() + y)) + to.x();
                for (int x = 0; x < from.width(); ++x)
                    target[x] = scaled(source[x], alpha);
            }
        }
    };
}

// What `area` holds of `band`, with the band's rows whole so that the fade falls the same way
// however little of it is drawn.
void paintBand(QPainter& painter, const QRegion& area, const QRect& band, double clearY, double solidY,
               const FillLayer& fill) {
    const QRegion part = area & band;
    if (part.isEmpty())
        return;
    const QRect reached = area.boundingRect() & band;
    const QRect span = part.boundingRect();
    paintFading(painter, QRect(span.left(), reached.top(), span.width(), reached.height()), part, clearY,
                solidY, fill);
}

} // namespace

void ListEdgeFade::paint(QPainter& painter, const QWidget& widget, const QRegion& area,
                         const std::function<void(QPainter&, const QRegion&)>& draw) const {
    paintSplit(painter, widget, area, draw, drawnAndFaded(painter, draw));
}

void ListEdgeFade::paint(QPainter& painter, const QWidget& widget, const QRegion& area,
                         const QImage& image) const {
    const qreal ratio = image.devicePixelRatio();
    const auto copy = [&](QPainter& target, const QRegion& part) {
        for (const QRect& rect : part)
            target.drawImage(QRectF(rect), image,
                             QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
    };
    // At a ratio that is not a whole number the copy resamples; the layer then takes it as drawn.
    if (ratio != std::round(ratio) || image.format() != QImage::Format_ARGB32_Premultiplied)
        paint(painter, widget, area, copy);
    else
        paintSplit(painter, widget, area, copy, copiedAndFaded(image));
}

void ListEdgeFade::paintSplit(QPainter& painter, const QWidget& widget, const QRegion& area,
                              const std::function<void(QPainter&, const QRegion&)>& draw,
                              const std::function<void(QImage&, const QRect&, const QRect&, const QRegion&,
                                                       const QLinearGradient&)>& fill) const {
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
    paintBand(painter, area, topBand, top, top + fade, fill);
    paintBand(painter, area, bottomBand, bottom, bottom - fade, fill);
}

} // namespace tembrel
