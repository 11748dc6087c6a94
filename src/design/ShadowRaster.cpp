#include "design/ShadowRaster.h"

#include "design/AlphaBlur.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace tembrel {

namespace {

// A Gaussian is negligible beyond three deviations.
constexpr double blurReach = 3;
// A blur this wide (in pixels of its own resolution) is still smooth after a linear upscale.
constexpr double smallestLowResSigma = 2;
constexpr int largestDownscale = 8;

// Wide blurs are computed at a fraction of the device resolution: the result is smooth, and a
// quarter of the pixels in each direction costs a sixteenth of the time.
int downscaleFor(double sigma) {
    int factor = 1;
    while (factor < largestDownscale && sigma / (2 * factor) >= smallestLowResSigma)
        factor *= 2;
    return factor;
}

// The shape's coverage at 1/factor of the device resolution, the shape moved by `at` device pixels.
AlphaPlane coverage(const QPainterPath& shape, QSize size, QPointF at, int factor) {
    QImage image(size, QImage::Format_Alpha8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(1.0 / factor, 1.0 / factor);
        painter.translate(at);
        painter.fillPath(shape, Qt::black);
    }
    AlphaPlane plane{size.width(), size.height(),
                     std::vector<uint8_t>(size_t(size.width()) * size_t(size.height()))};
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(plane.row(y), image.constScanLine(y), size_t(size.width()));
    return plane;
}

// One blurred layer and how to read it back at device resolution.
struct LayerPlane {
    AlphaPlane plane;
    int factor;
    uint32_t weight;                      // share of full strength, in 1/256
    std::vector<bool> rowRepeats;         // row y equals row y − 1
    std::vector<int> column;              // per device column: the left low-res column of its pair
    std::vector<uint32_t> columnFraction; // and the weight of the right one, in 1/256

    // Low-res row and the weight of the row below it, for device row y.
    std::pair<int, uint32_t> rowAt(int y) const { return sourceAt(y, plane.height); }

    std::pair<int, uint32_t> sourceAt(int deviceIndex, int count) const {
        const double u = (deviceIndex + 0.5) / factor - 0.5;
        const int first = std::clamp(int(std::floor(u)), 0, std::max(0, count - 2));
        const double fraction = std::clamp(u - first, 0.0, 1.0);
        return {first, uint32_t(std::lround(fraction * 256))};
    }

    // Whether device rows y − 1 and y read the same values.
    bool repeatsRow(int y) const {
        const int from = rowAt(y - 1).first;
        const int to = std::min(rowAt(y).first + 1, plane.height - 1);
        for (int r = from + 1; r <= to; ++r)
            if (!rowRepeats[size_t(r)])
                return false;
        return true;
    }

    // Adds this layer's values along device row y, in 1/65536 of full coverage, to `sum`, and
    // narrows [constantFrom, constantTo) to the device columns where the layer is constant along
    // this row, adding that constant to `constantSum`. A shadow's row is mostly one long
    // constant stretch (inside the shape or far outside it), so only its ends are interpolated.
    void addRow(int y, std::vector<uint32_t>& blend, std::vector<uint32_t>& sum, int& constantFrom,
                int& constantTo, uint32_t& constantSum) const {
        const auto [top, below] = rowAt(y);
        const uint8_t* a = plane.row(top);
        const uint8_t* b = plane.row(std::min(top + 1, plane.height - 1));
        const int lowWidth = plane.width;
        for (int j = 0; j < lowWidth; ++j)
            blend[size_t(j)] = a[j] * (256 - below) + b[j] * below;

        // The stretch of equal low-res values around the middle of the row (where a shadow's
        // flat part lies), and the device columns that read only it.
        const uint32_t middle = blend[size_t(lowWidth / 2)];
        int bestStart = lowWidth / 2;
        while (bestStart > 0 && blend[size_t(bestStart - 1)] == middle)
            --bestStart;
        int bestEnd = lowWidth / 2 + 1;
        while (bestEnd < lowWidth && blend[size_t(bestEnd)] == middle)
            ++bestEnd;
        const int width = int(sum.size());
        // Device columns read low-res columns in increasing order.
        const int from = int(std::lower_bound(column.begin(), column.end(), bestStart) - column.begin());
        const int to =
            std::max(from, int(std::lower_bound(column.begin(), column.end(), bestEnd - 1) - column.begin()));
        const uint32_t constant = (blend[size_t(bestStart)] * weight) >> 8;

        const auto interpolate = [&](int x0, int x1) {
            for (int x = x0; x < x1; ++x) {
                const size_t j = size_t(column[size_t(x)]);
                const uint32_t f = columnFraction[size_t(x)];
                sum[size_t(x)] += (((blend[j] * (256 - f) + blend[j + 1] * f) >> 8) * weight) >> 8;
            }
        };
        interpolate(0, from);
        interpolate(to, width);
        if (constant != 0)
            for (int x = from; x < to; ++x)
                sum[size_t(x)] += constant;
        constantFrom = std::max(constantFrom, from);
        constantTo = std::min(constantTo, to);
        constantSum += constant;
    }
};

} // namespace

ShadowImage renderShadow(const QPainterPath& shape, std::span<const DeviceShadowLayer> layers, QRgb color) {
    double reach = 0;
    for (const DeviceShadowLayer& layer : layers)
        reach = std::max(reach, blurReach * layer.sigma + std::hypot(layer.offset.x(), layer.offset.y()));
    const int margin = int(std::ceil(reach)) + 2; // and room for the antialiased edge
    const QRectF bounds = shape.boundingRect();
    const QSize size(int(std::ceil(bounds.right())) + 2 * margin,
                     int(std::ceil(bounds.bottom())) + 2 * margin);
    const QPoint origin(margin, margin);

    std::vector<LayerPlane> planes;
    for (const DeviceShadowLayer& layer : layers) {
        const int factor = downscaleFor(layer.sigma);
        const QSize lowSize((size.width() + factor - 1) / factor + 1,
                            (size.height() + factor - 1) / factor + 1);
        LayerPlane plane{coverage(shape, lowSize, QPointF(origin) + layer.offset, factor),
                         factor,
                         uint32_t(std::lround(std::clamp(layer.weight, 0.0, 1.0) * 256)),
                         {},
                         {},
                         {}};
        gaussianBlurAlpha(plane.plane, layer.sigma / factor);
        plane.rowRepeats.resize(size_t(lowSize.height()));
        for (int r = 1; r < lowSize.height(); ++r)
            plane.rowRepeats[size_t(r)] =
                std::memcmp(plane.plane.row(r), plane.plane.row(r - 1), size_t(lowSize.width())) == 0;
        for (int x = 0; x < size.width(); ++x) {
            const auto [left, right] = plane.sourceAt(x, lowSize.width());
            plane.column.push_back(left);
            plane.columnFraction.push_back(right);
        }
        planes.push_back(std::move(plane));
    }

    std::array<uint32_t, 256> premultiplied{};
    for (int a = 0; a < 256; ++a)
        premultiplied[size_t(a)] = qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), a));

    ShadowImage result{QImage(size, QImage::Format_ARGB32_Premultiplied), origin};
    const size_t width = size_t(size.width());
    std::vector<uint32_t> sum(width);
    std::vector<uint32_t> blend(width + 1);
    for (int y = 0; y < size.height(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(result.image.scanLine(y));
        // The straight sides of a shape give rows that read the same values in every layer.
        if (y > 0 &&
            std::all_of(planes.begin(), planes.end(), [&](const LayerPlane& p) { return p.repeatsRow(y); })) {
            std::memcpy(out, result.image.constScanLine(y - 1), width * 4);
            continue;
        }
        std::fill(sum.begin(), sum.end(), 0u);
        int constantFrom = 0, constantTo = int(width);
        uint32_t constantSum = 0;
        for (const LayerPlane& plane : planes)
            plane.addRow(y, blend, sum, constantFrom, constantTo, constantSum);
        const auto colour = [&](uint32_t s) {
            return premultiplied[std::min<uint32_t>((s + 128) >> 8, 255)];
        };
        const size_t from = size_t(constantFrom);
        const size_t to = size_t(std::max(constantFrom, constantTo));
        for (size_t x = 0; x < from; ++x)
            out[x] = colour(sum[x]);
        std::fill(out + from, out + to, colour(constantSum));
        for (size_t x = to; x < width; ++x)
            out[x] = colour(sum[x]);
    }
    return result;
}

} // namespace tembrel
