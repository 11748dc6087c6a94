#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>

// Offscreen pictures of panel views and questions about their pixels, in points.
namespace tembrel::test {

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

inline bool near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels in `area` (points) that are mostly opaque and within `tolerance` of `colour`.
inline int countPixels(const QImage& image, const QRectF& area, QColor colour, int tolerance = 40) {
    const QRect pixels = QRectF(area.topLeft() * pixelRatio, area.size() * pixelRatio).toAlignedRect();
    int count = 0;
    for (int y = std::max(0, pixels.top()); y <= std::min(image.height() - 1, pixels.bottom()); ++y) {
        for (int x = std::max(0, pixels.left()); x <= std::min(image.width() - 1, pixels.right()); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 160 && near(pixel, colour, tolerance))
                ++count;
        }
    }
    return count;
}

// The bounding box (points) of the pixels with any ink in `area`.
inline QRectF inkBounds(const QImage& image, const QRectF& area) {
    const QRect pixels = QRectF(area.topLeft() * pixelRatio, area.size() * pixelRatio).toAlignedRect();
    QRect found;
    for (int y = std::max(0, pixels.top()); y <= std::min(image.height() - 1, pixels.bottom()); ++y) {
        for (int x = std::max(0, pixels.left()); x <= std::min(image.width() - 1, pixels.right()); ++x) {
            if (qAlpha(image.pixel(x, y)) > 100)
                found |= QRect(x, y, 1, 1);
        }
    }
    return QRectF(QPointF(found.topLeft()) / pixelRatio, QSizeF(found.size()) / pixelRatio);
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

// Runs the test object `T` in an application whose screens have the pixel ratio above, so that
// grabbed widgets come out at it.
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
