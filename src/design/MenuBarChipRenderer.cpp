/*
 * Renders a text as a black chip image. image() measures the text, adds the inset to get the
 * canvas, and passes the same Metrics to one of two drawing helpers, so both styles have equal
 * size and text position. All drawing is in points; the image's device pixel ratio turns them into
 * pixels.
 */
#include "design/MenuBarChipRenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tembrel::MenuBarChipRenderer {

namespace {

void drawFilled(QPainter& painter, const Metrics& metrics, const QString& text) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), metrics.canvasSize()), metrics.cornerRadius(),
                            metrics.cornerRadius());
    painter.save();
    // Whatever is drawn now erases the fill: the bar shows through the letters.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    // Only the alpha of the pen counts in this mode, so any opaque colour would do.
    painter.setPen(Qt::white);
    painter.drawText(QRectF(metrics.textOrigin(), metrics.textSize), Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
}

void drawOutlined(QPainter& painter, const Metrics& metrics, const QString& text) {
    // Inset by half the line width so that the whole stroke stays inside the canvas.
    const double half = lineWidth / 2;
    const QRectF outline = QRectF(QPointF(0, 0), metrics.canvasSize()).adjusted(half, half, -half, -half);
    painter.setPen(QPen(Qt::black, lineWidth));
    painter.setBrush(Qt::NoBrush);
    // The radius shrinks by the same half, from 4 to 3.5, so the outer edge of the stroke keeps a
    // radius of 4.
    painter.drawRoundedRect(outline, metrics.cornerRadius() - half, metrics.cornerRadius() - half);
    painter.drawText(QRectF(metrics.textOrigin(), metrics.textSize), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace

QSizeF textSize(const QString& text, const QFont& font) {
    // Whole points, so that the chip's edges fall on pixel boundaries instead of blurring.
    const QFontMetricsF metrics(font);
    return QSizeF(std::ceil(metrics.horizontalAdvance(text)), std::ceil(metrics.height()));
}

std::optional<QImage> image(const QString& text, MenuBarStyle style, const QFont& font,
                            qreal devicePixelRatio) {
    if (!style.drawsChip() || text.isEmpty())
        return std::nullopt;
    const Metrics metrics{textSize(text, font), inset};
    const QSizeF canvas = metrics.canvasSize();
    // A text of 31 × 16 points gives a canvas of 39 × 20, and 78 × 40 pixels at ratio 2.
    QImage chip(int(std::ceil(canvas.width() * devicePixelRatio)),
                int(std::ceil(canvas.height() * devicePixelRatio)), QImage::Format_ARGB32_Premultiplied);
    chip.setDevicePixelRatio(devicePixelRatio);
    // A new QImage holds uninitialised pixels, which would show around the chip.
    chip.fill(Qt::transparent);
    QPainter painter(&chip);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(font);
    if (style == MenuBarStyle::filled)
        drawFilled(painter, metrics, text);
    else
        drawOutlined(painter, metrics, text);
    return chip;
}

} // namespace tembrel::MenuBarChipRenderer
