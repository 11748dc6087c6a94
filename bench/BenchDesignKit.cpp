// Painting costs of the visual foundation: soft shadows with and without their cache, and the
// line icons.
#include "design/Constants.h"
#include "design/ContinuousCorners.h"
#include "design/LucideImage.h"
#include "design/NaturalShadow.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace tembrel;

namespace {

constexpr double ratio = 2;

QImage canvas(QSizeF logical) {
    // The backing store is sized in device pixels, so an 80 by 80 area becomes 160 by 160; with
    // the ratio set on the image, callers go on painting in logical coordinates.
    QImage image((logical * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, so it is filled before anything is blended onto it.
    image.fill(Qt::white);
    return image;
}

// The selected day's disc and the panel card, placed as the panel places them.
NaturalShadow selectedCell() {
    QPainterPath disc;
    disc.addEllipse(QRectF(20, 20, Constants::faceSide, Constants::faceSide));
    return {disc, Constants::selectedCellShadow, Constants::Tone::endpoint.light};
}

NaturalShadow card() {
    const QRectF rect = Constants::panelContentRectInHostingSize(Constants::panelWindowSize);
    return {continuousRoundedRect(rect, Constants::cornerRadius), Constants::shadowUnpinned};
}

void drawShadow(benchmark::State& state, NaturalShadow (*make)(), QSizeF area, bool cached) {
    QImage image = canvas(area);
    QPainter painter(&image);
    // Built once outside the loop, so making the path is not part of the timing.
    const NaturalShadow shadow = make();
    // Entries left by an earlier benchmark are dropped, then one untimed paint fills the cache, so
    // the cached case does not time the first rendering.
    NaturalShadow::clearCache();
    shadow.paint(painter);
    for (auto _ : state) {
        // This runs inside the timed loop, so the uncached figure includes the cost of clearing.
        if (!cached)
            NaturalShadow::clearCache();
        shadow.paint(painter);
    }
    benchmark::DoNotOptimize(image.constBits());
}

void BM_SelectedCellShadowCached(benchmark::State& state) {
    drawShadow(state, selectedCell, {80, 80}, true);
}

void BM_SelectedCellShadowUncached(benchmark::State& state) {
    drawShadow(state, selectedCell, {80, 80}, false);
}

void BM_CardShadowCached(benchmark::State& state) {
    drawShadow(state, card, Constants::panelWindowSize, true);
}

void BM_CardShadowUncached(benchmark::State& state) {
    drawShadow(state, card, Constants::panelWindowSize, false);
}

void BM_StrokeAllGlyphs(benchmark::State& state) {
    // Room for nine cells of 24 points: a tenth glyph would start at x = 216, past the right edge,
    // and be clipped.
    QImage image = canvas({9 * 24, 24});
    QPainter painter(&image);
    for (auto _ : state) {
        // One iteration covers the whole set, and constructing each LucideImage is timed along
        // with its painting.
        for (size_t i = 0; i < LucideGlyph::all.size(); ++i)
            LucideImage(LucideGlyph::all[i], 18, Qt::black)
                .paint(painter, QRectF(24.0 * double(i), 0, 24, 24));
    }
    benchmark::DoNotOptimize(image.constBits());
}

} // namespace

BENCHMARK(BM_SelectedCellShadowCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectedCellShadowUncached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardShadowCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardShadowUncached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeAllGlyphs)->Unit(benchmark::kMicrosecond);
