#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>
#include <cstdlib>

namespace tembrel::test {

// The colour at a point given in logical pixels.
inline QColor pixel(const QImage& image, QPointF at) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio));
}

inline QColor pixel(QWidget& widget, QPointF at) {
    return pixel(widget.grab().toImage(), at);
}

// How many pixels of the image are this colour, each channel within `tolerance`.
inline int pixelsNear(const QImage& image, const QColor& color, int tolerance = 0) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - color.red()) <= tolerance &&
                     std::abs(c.green() - color.green()) <= tolerance &&
                     std::abs(c.blue() - color.blue()) <= tolerance;
        }
    }
    return count;
}

} // namespace tembrel::test
