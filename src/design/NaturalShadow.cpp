#include "design/NaturalShadow.h"

#include "design/ShadowRaster.h"

#include <QCache>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <optional>
#include <vector>

namespace tembrel {

namespace {

// Room for a handful of panel-card shadows at device-pixel ratio 2 and any number of small ones.
constexpr qsizetype cacheBytes = 32 * 1024 * 1024;

// What a rendered shadow depends on: the shape as it lands on the device (its position aside),
// the geometry of the layers and the colour.
struct ShadowKey {
    QPainterPath shape;           // device pixels, bounding rectangle at (0, 0)
    std::array<double, 4> linear; // the device transform without its translation
    double ratio;                 // the image is blitted at this device pixel ratio
    double radius, offsetX, offsetY, spread;
    QRgb color;

    bool operator==(const ShadowKey& other) const {
        return linear == other.linear && ratio == other.ratio && radius == other.radius &&
               offsetX == other.offsetX && offsetY == other.offsetY && spread == other.spread &&
               color == other.color && shape == other.shape;
    }
};

size_t qHash(const ShadowKey& key, size_t seed = 0) {
    const auto combine = [](size_t h, auto value) {
        return h ^ (::qHash(value) + 0x9e3779b9 + (h << 6) + (h >> 2));
    };
    seed = combine(seed, key.color);
    for (double v : key.linear)
        seed = combine(seed, v);
    for (double v : {key.ratio, key.radius, key.offsetX, key.offsetY, key.spread})
        seed = combine(seed, v);
    for (int i = 0; i < key.shape.elementCount(); ++i) {
        const QPainterPath::Element e = key.shape.elementAt(i);
        // Rounded so that a difference QPainterPath's own comparison ignores lands in one bucket.
        seed = combine(seed, std::lround(e.x * 64));
        seed = combine(seed, std::lround(e.y * 64));
    }
    return seed;
}

struct Cache {
    QCache<ShadowKey, ShadowImage> images{cacheBytes};
    qint64 renders = 0;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

} // namespace

void NaturalShadow::paint(QPainter& painter) const {
    const double strength = shadow.opacity * color.alphaF();
    if (shape.isEmpty() || strength <= 0 || shadow.opacity <= 0)
        return;

    // The combined transform already maps to device pixels (it includes the device pixel ratio).
    const qreal ratio = painter.device()->devicePixelRatio();
    const QTransform toDevice = painter.combinedTransform();
    const QTransform linear(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0);
    const QPainterPath deviceShape = linear.map(shape);
    const QRectF bounds = deviceShape.boundingRect();

    ShadowKey key{deviceShape.translated(-bounds.topLeft()),
                  {linear.m11(), linear.m12(), linear.m21(), linear.m22()},
                  ratio,
                  shadow.radius,
                  shadow.offsetX,
                  shadow.offsetY,
                  shadow.spread,
                  color.rgb()};
    const ShadowImage* rendered = cache().images.object(key);
    std::optional<ShadowImage> tooLargeToKeep;
    if (!rendered) {
        const double scale = std::sqrt(std::abs(linear.determinant()));
        std::vector<DeviceShadowLayer> layers;
        for (const ShadowLayer& layer : shadow.layers())
            layers.push_back({layer.radius * scale, linear.map(QPointF(layer.offsetX, layer.offsetY)),
                              layer.opacity / shadow.opacity});
        ShadowImage image = renderShadow(key.shape, layers, color.rgb());
        image.image.setDevicePixelRatio(ratio);
        ++cache().renders;
        const qsizetype cost = image.image.sizeInBytes();
        if (cost <= cache().images.maxCost()) {
            cache().images.insert(key, new ShadowImage(std::move(image)), cost);
            rendered = cache().images.object(key);
        } else {
            rendered = &tooLargeToKeep.emplace(std::move(image));
        }
    }

    // Whole device pixels, so that the blit is a plain copy with no resampling.
    const QPointF shapeOnDevice = bounds.topLeft() + QPointF(toDevice.dx(), toDevice.dy());
    const QPoint topLeft = shapeOnDevice.toPoint() - rendered->shapeOrigin;
    painter.save();
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * strength);
    painter.drawImage(QPointF(topLeft) / ratio, rendered->image);
    painter.restore();
}

double NaturalShadow::reach(const Constants::ShadowSpec& shadow) {
    std::vector<DeviceShadowLayer> layers;
    for (const ShadowLayer& layer : shadow.layers())
        layers.push_back({layer.radius, QPointF(layer.offsetX, layer.offsetY), 1});
    // The blur scales with the device; the rendered image's margin and the whole-pixel
    // placement add up to three device pixels, never more than three points.
    return shadowReach(layers) + 3;
}

void NaturalShadow::clearCache() {
    cache().images.clear();
}

qint64 NaturalShadow::renderCount() {
    return cache().renders;
}

} // namespace tembrel
