#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRgb>
#include <span>

namespace tembrel {

// One layer of a shadow in device pixels: the shape, moved by `offset`, filled at `weight`
// (a share of the shadow's full strength) and blurred with a Gaussian of deviation `sigma`.
struct DeviceShadowLayer {
    double sigma;
    QPointF offset;
    double weight;
};

struct ShadowImage {
    QImage image;       // premultiplied ARGB at full strength; drawn with the shadow's opacity
    QPoint shapeOrigin; // where the shape's (0, 0) lies in the image, in pixels
};

// How far beyond the shape the layers' blur and offsets carry, in the layers' pixels.
double shadowReach(std::span<const DeviceShadowLayer> layers);

// Renders the layers of `shape` (device pixels) into one image with room for the blur.
ShadowImage renderShadow(const QPainterPath& shape, std::span<const DeviceShadowLayer> layers, QRgb color);

} // namespace tembrel
