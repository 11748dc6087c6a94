#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <functional>

// Offscreen pictures of views and questions about their pixels. Positions and areas are in
// points (logical pixels), turned into pixels by the image's own pixel ratio.
namespace tembrel::test {

// The panel's pixel ratio: its pictures are drawn at it, and its tests run at it.
inline constexpr double pixelRatio = 2;

// A transparent picture of `size` points at the panel's pixel ratio, painted by `paint`.
inline QImage picture(QSizeF size, const std::function<void(QPainter&)>& paint) {
    QImage image((size * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return image;
}

// Each channel within `tolerance`; alpha is not compared.
inline bool near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The colour at a point.
inline QColor pixel(const QImage& image, QPointF at) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio));
}

inline QColor pixel(QWidget& widget, QPointF at) {
    return pixel(widget.grab().toImage(), at);
}

// Calls `visit` with every pixel position of `area` that lies in the image.
template <typename Visit> void forEachPixel(const QImage& image, const QRectF& area, Visit visit) {
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels = QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect();
    for (int y = std::max(0, pixels.top()); y <= std::min(image.height() - 1, pixels.bottom()); ++y) {
        for (int x = std::max(0, pixels.left()); x <= std::min(image.width() - 1, pixels.right()); ++x)
            visit(x, y);
    }
}

// Pixels in `area` that are mostly opaque and within `tolerance` of `colour`.
inline int countPixels(const QImage& image, const QRectF& area, QColor colour, int tolerance = 40) {
    int count = 0;
    forEachPixel(image, area, [&](int x, int y) {
        const QColor found = image.pixelColor(x, y);
        if (found.alpha() > 160 && near(found, colour, tolerance))
            ++count;
    });
    return count;
}

// The same over the whole image.
inline int countPixels(const QImage& image, QColor colour, int tolerance) {
    return countPixels(image, QRectF(QPointF(), image.deviceIndependentSize()), colour, tolerance);
}

// The bounding box of the pixels with any ink in `area`.
inline QRectF inkBounds(const QImage& image, const QRectF& area) {
    QRect found;
    forEachPixel(image, area, [&](int x, int y) {
        if (qAlpha(image.pixel(x, y)) > 100)
            found |= QRect(x, y, 1, 1);
    });
    const qreal ratio = image.devicePixelRatio();
    return QRectF(QPointF(found.topLeft()) / ratio, QSizeF(found.size()) / ratio);
}

// A widget as the screen shows it over a ground colour, grabbed at the widget's own pixel ratio
// (the one its shadows are drawn for).
inline QImage grabbedOver(QWidget& widget, QColor ground) {
    const QImage grabbed = widget.grab().toImage();
    QImage image(grabbed.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(grabbed.devicePixelRatio());
    image.fill(ground);
    QPainter painter(&image);
    painter.drawImage(QPointF(0, 0), grabbed);
    return image;
}

// Runs the test object `T` in an application whose screens have the panel's pixel ratio, so
// that grabbed widgets come out at it.
template <typename T> int runAtPanelPixelRatio(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(pixelRatio));
    QApplication app(argc, argv);
    T test;
    return QTest::qExec(&test, argc, argv);
}

// Saves a picture for a person to look at when TEMBREL_PICTURES names a folder.
inline void keepPicture(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("TEMBREL_PICTURES");
    if (!folder.isEmpty())
        image.save(folder + '/' + name + ".png");
}

} // namespace tembrel::test
