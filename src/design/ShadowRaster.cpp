#include "design/ShadowRaster.h"

#include "design/AlphaBlur.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <tuple>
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
    AlphaPlane plane{size.width(), size.height(),
                     std::vector<uint8_t>(size_t(size.width()) * size_t(size.height()))};
    QImage image(plane.data.data(), size.width(), size.height(), size.width(), QImage::Format_Alpha8);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(1.0 / factor, 1.0 / factor);
    painter.translate(at);
    painter.fillPath(shape, Qt::black);
    return plane;
}

// The same coverage at half the resolution, sized `size`: each pixel the mean of four.
AlphaPlane halved(const AlphaPlane& fine, QSize size) {
    AlphaPlane coarse{size.width(), size.height(),
                      std::vector<uint8_t>(size_t(size.width()) * size_t(size.height()))};
    const auto at = [&](int x, int y) -> uint32_t {
        return x < fine.width && y < fine.height ? fine.row(y)[x] : 0;
    };
    for (int y = 0; y < size.height(); ++y) {
        uint8_t* out = coarse.row(y);
        for (int x = 0; x < size.width(); ++x)
            out[x] = uint8_t((at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                              at(2 * x + 1, 2 * y + 1) + 2) /
                             4);
    }
    return coarse;
}

// Linear reading of a coarse grid at the points of a grid `scale` times finer (pixel centres
// aligned): per fine index, the coarse index before it and the weight of the one after, in 1/256.
struct Resample {
    std::vector<int> index;
    std::vector<uint32_t> fraction;

    Resample(int fineCount, int coarseCount, int scale) {
        for (int i = 0; i < fineCount; ++i) {
            const double u = (i + 0.5) / scale - 0.5;
            const int first = std::clamp(int(std::floor(u)), 0, std::max(0, coarseCount - 2));
            index.push_back(first);
            fraction.push_back(uint32_t(std::lround(std::clamp(u - first, 0.0, 1.0) * 256)));
        }
    }
};

// Whether fine rows `fine` − 1 and `fine` read the same values, given which coarse rows repeat.
bool readsSameRows(const Resample& rows, const std::vector<bool>& coarseRepeats, int fine) {
    const int from = rows.index[size_t(fine - 1)];
    const int to = std::min(rows.index[size_t(fine)] + 1, int(coarseRepeats.size()) - 1);
    for (int r = from + 1; r <= to; ++r)
        if (!coarseRepeats[size_t(r)])
            return false;
    return true;
}

// The blend of two rows with `below` / 256 of the second, in 1/256 of the inputs' unit.
template <typename T> void blendRows(const T* a, const T* b, uint32_t below, int width, uint32_t* out) {
    for (int j = 0; j < width; ++j)
        out[j] = uint32_t(a[j]) * (256 - below) + uint32_t(b[j]) * below;
}

// Where a row read at the fine columns is flat: a shadow's row is mostly one long flat
// stretch around its middle (inside the shape, or far outside), so only its ends need
// interpolating.
struct Flat {
    int from = 0, to = 0; // fine columns that read only the flat stretch
    uint32_t value = 0;   // the value there
};

Flat flatMiddle(const uint32_t* coarse, int coarseWidth, const Resample& columns) {
    const uint32_t middle = coarse[coarseWidth / 2];
    int flatStart = coarseWidth / 2;
    while (flatStart > 0 && coarse[flatStart - 1] == middle)
        --flatStart;
    int flatEnd = coarseWidth / 2 + 1;
    while (flatEnd < coarseWidth && coarse[flatEnd] == middle)
        ++flatEnd;
    // Fine columns read coarse columns in increasing order.
    const auto first = [&](int coarseIndex) {
        return int(std::lower_bound(columns.index.begin(), columns.index.end(), coarseIndex) -
                   columns.index.begin());
    };
    const int from = first(flatStart);
    return {from, std::max(from, first(flatEnd - 1)), middle};
}

// The coarse row's value at fine column x.
uint32_t resampled(const uint32_t* coarse, const Resample& columns, int x) {
    const int j = columns.index[size_t(x)];
    const uint32_t f = columns.fraction[size_t(x)];
    return (coarse[j] * (256 - f) + coarse[j + 1] * f) >> 8;
}

// Adds `weight` / 256 of a coarse row, read at the fine columns, to `fine`.
void addResampled(const uint32_t* coarse, int coarseWidth, const Resample& columns, uint32_t weight,
                  uint32_t* fine) {
    const Flat flat = flatMiddle(coarse, coarseWidth, columns);
    const int fineWidth = int(columns.index.size());
    for (int x = 0; x < flat.from; ++x)
        fine[x] += (resampled(coarse, columns, x) * weight) >> 8;
    if (const uint32_t value = (flat.value * weight) >> 8; value != 0)
        for (int x = flat.from; x < flat.to; ++x)
            fine[x] += value;
    for (int x = flat.to; x < fineWidth; ++x)
        fine[x] += (resampled(coarse, columns, x) * weight) >> 8;
}

// One blurred layer and how the common grid reads it.
struct LayerPlane {
    AlphaPlane plane;
    uint32_t weight; // share of full strength, in 1/256
    Resample columns, rows;
    std::vector<bool> rowRepeats; // low-res row r equals row r − 1
};

} // namespace

double shadowReach(std::span<const DeviceShadowLayer> layers) {
    double reach = 0;
    for (const DeviceShadowLayer& layer : layers)
        reach = std::max(reach, blurReach * layer.sigma + std::hypot(layer.offset.x(), layer.offset.y()));
    return reach;
}

ShadowImage renderShadow(const QPainterPath& shape, std::span<const DeviceShadowLayer> layers, QRgb color) {
    const int margin = int(std::ceil(shadowReach(layers))) + 2; // and room for the antialiased edge
    const QRectF bounds = shape.boundingRect();
    const QSize size(int(std::ceil(bounds.right())) + 2 * margin,
                     int(std::ceil(bounds.bottom())) + 2 * margin);
    const QPoint origin(margin, margin);
    const auto gridSize = [&](int factor) {
        return QSize((size.width() + factor - 1) / factor + 1, (size.height() + factor - 1) / factor + 1);
    };

    // The layers are summed on the grid of the finest of them, which is then read at device
    // resolution once: the coarse layers are interpolated on fewer points.
    int gridFactor = largestDownscale;
    for (const DeviceShadowLayer& layer : layers)
        gridFactor = std::min(gridFactor, downscaleFor(layer.sigma));
    const QSize grid = gridSize(gridFactor);

    // The shape is drawn once per offset, at the finest resolution any layer there needs;
    // coarser layers take means of it, which is exactly the coverage at their resolution.
    std::deque<std::tuple<QPointF, int, AlphaPlane>> levels;
    const std::function<const AlphaPlane&(QPointF, int)> coverageAt = [&](QPointF offset,
                                                                          int factor) -> const AlphaPlane& {
        for (const auto& [o, f, plane] : levels)
            if (o == offset && f == factor)
                return plane;
        int finest = factor;
        for (const DeviceShadowLayer& layer : layers)
            if (layer.offset == offset)
                finest = std::min(finest, downscaleFor(layer.sigma));
        AlphaPlane plane = factor == finest
                               ? coverage(shape, gridSize(factor), QPointF(origin) + offset, factor)
                               : halved(coverageAt(offset, factor / 2), gridSize(factor));
        return std::get<2>(levels.emplace_back(offset, factor, std::move(plane)));
    };

    std::vector<LayerPlane> planes;
    for (const DeviceShadowLayer& layer : layers) {
        const int factor = downscaleFor(layer.sigma);
        const QSize low = gridSize(factor);
        AlphaPlane plane = coverageAt(layer.offset, factor);
        gaussianBlurAlpha(plane, layer.sigma / factor);
        std::vector<bool> repeats(size_t(low.height()));
        for (int r = 1; r < low.height(); ++r)
            repeats[size_t(r)] = std::memcmp(plane.row(r), plane.row(r - 1), size_t(low.width())) == 0;
        const int scale = factor / gridFactor;
        planes.push_back({std::move(plane), uint32_t(std::lround(std::clamp(layer.weight, 0.0, 1.0) * 256)),
                          Resample(grid.width(), low.width(), scale),
                          Resample(grid.height(), low.height(), scale), std::move(repeats)});
    }

    // The sum of the layers on the grid, in 1/65536 of full coverage.
    const size_t gridWidth = size_t(grid.width());
    std::vector<uint32_t> sums(gridWidth * size_t(grid.height()));
    std::vector<bool> gridRepeats(size_t(grid.height()));
    std::vector<uint32_t> blend(std::max(gridWidth, size_t(size.width())) + 1);
    for (int r = 0; r < grid.height(); ++r) {
        uint32_t* sum = sums.data() + size_t(r) * gridWidth;
        // The straight sides of a shape give rows that read the same values in every layer.
        if (r > 0 && std::all_of(planes.begin(), planes.end(), [&](const LayerPlane& p) {
                return readsSameRows(p.rows, p.rowRepeats, r);
            })) {
            std::memcpy(sum, sum - gridWidth, gridWidth * 4);
            gridRepeats[size_t(r)] = true;
            continue;
        }
        for (const LayerPlane& p : planes) {
            const int top = p.rows.index[size_t(r)];
            blendRows(p.plane.row(top), p.plane.row(std::min(top + 1, p.plane.height - 1)),
                      p.rows.fraction[size_t(r)], p.plane.width, blend.data());
            addResampled(blend.data(), p.plane.width, p.columns, p.weight, sum);
        }
    }

    std::array<uint32_t, 256> premultiplied{};
    for (int a = 0; a < 256; ++a)
        premultiplied[size_t(a)] = qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), a));
    const auto colour = [&](uint32_t s) { return premultiplied[std::min<uint32_t>((s + 128) >> 8, 255)]; };

    // The grid read at device resolution.
    const Resample deviceColumns(size.width(), grid.width(), gridFactor);
    const Resample deviceRows(size.height(), grid.height(), gridFactor);
    ShadowImage result{QImage(size, QImage::Format_ARGB32_Premultiplied), origin};
    const size_t width = size_t(size.width());
    for (int y = 0; y < size.height(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(result.image.scanLine(y));
        if (y > 0 && readsSameRows(deviceRows, gridRepeats, y)) {
            std::memcpy(out, result.image.constScanLine(y - 1), width * 4);
            continue;
        }
        const int top = deviceRows.index[size_t(y)];
        const uint32_t* a = sums.data() + size_t(top) * gridWidth;
        const uint32_t* b = sums.data() + size_t(std::min(top + 1, grid.height() - 1)) * gridWidth;
        blendRows(a, b, deviceRows.fraction[size_t(y)], grid.width(), blend.data());
        for (size_t j = 0; j < gridWidth; ++j)
            blend[j] >>= 8;
        const Flat flat = flatMiddle(blend.data(), grid.width(), deviceColumns);
        for (int x = 0; x < flat.from; ++x)
            out[x] = colour(resampled(blend.data(), deviceColumns, x));
        std::fill(out + flat.from, out + flat.to, colour(flat.value));
        for (int x = flat.to; x < size.width(); ++x)
            out[x] = colour(resampled(blend.data(), deviceColumns, x));
    }
    return result;
}

} // namespace tembrel
