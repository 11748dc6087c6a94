/*
 * Checks the blurred shadow from the alpha blur up to the painted result. The blur is compared
 * with a slow reference and with the Gaussian's own formula. Whole shadows are then painted into
 * transparent images and judged by their alpha: where its centre lies, how it fades, where it ends
 * and whether pixel density changes it. The last test counts renderings to show which changes to a
 * shadow need a new one. The helpers work in logical coordinates and convert to device pixels by
 * the image's own ratio.
 */
#include "design/AlphaBlur.h"
#include "design/Constants.h"
#include "design/ContinuousCorners.h"
#include "design/NaturalShadow.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace tembrel;

// Lets a ShadowSpec travel through the QVariant-based columns of the test tables.
Q_DECLARE_METATYPE(Constants::ShadowSpec)

namespace {

// Three plain box blurs each way with the same box widths: the reference the fast blur must match.
AlphaPlane referenceBlur(const AlphaPlane& mask, const std::array<int, 3>& radii) {
    AlphaPlane plane = mask;
    // One pass reads `plane` and writes `out`, replacing `plane` only at the end. Writing in place
    // would feed already blurred values into the sums of later pixels.
    const auto pass = [&](int radius, bool horizontal) {
        AlphaPlane out = plane;
        const int w = plane.width, h = plane.height;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int sx = horizontal ? x + k : x, sy = horizontal ? y : y + k;
                    // Samples outside the plane count as empty, yet the divisor stays 2 × radius +
                    // 1, so solid shapes fade at the border. With radius 1 and a row starting 255,
                    // 255, the first pixel becomes (0 + 255 + 255) / 3 = 170.
                    if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                        sum += plane.row(sy)[sx];
                }
                // Rounding to a byte after each of the six passes adds small errors, one reason
                // the comparison with the fast blur allows a difference.
                out.row(y)[x] = uint8_t(std::lround(double(sum) / (2 * radius + 1)));
            }
        }
        plane = out;
    };
    for (int r : radii)
        pass(r, true);
    for (int r : radii)
        pass(r, false);
    return plane;
}

AlphaPlane planeOf(const QPainterPath& shape, QSize size) {
    QImage image(size, QImage::Format_Alpha8);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, Qt::black);
    painter.end();
    AlphaPlane plane{size.width(), size.height(), std::vector<uint8_t>(size_t(size.width() * size.height()))};
    // Copied row by row because QImage pads scan lines to a multiple of four bytes, while the
    // plane's rows follow each other without gaps. A width of 201 would take 204 bytes per line in
    // the image.
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(plane.row(y), image.constScanLine(y), size_t(size.width()));
    return plane;
}

QImage shadowImage(const NaturalShadow& shadow, QSize logical, double ratio = 1) {
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that the painter works in logical units and callers can
    // give the same shape at any ratio.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    shadow.paint(painter);
    return image;
}

double alphaAt(const QImage& image, QPointF logical) {
    const QPointF device = logical * image.devicePixelRatio();
    // Picks the device pixel that contains the point: at ratio 2, logical (59, 81) reads pixel
    // (118, 162).
    const QPoint p(int(std::floor(device.x())), int(std::floor(device.y())));
    return qAlpha(image.pixel(p)) / 255.0;
}

// The alpha-weighted centre of an image, in logical coordinates.
QPointF centroid(const QImage& image) {
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double a = qAlpha(image.pixel(x, y));
            // Half a pixel is added because a pixel's weight sits at its centre. Without it, the
            // result would lie half a device pixel too far up and left. A blank image gives 0 / 0,
            // and the resulting NaN fails the caller's "less than" check.
            sum += a, sx += a * (x + 0.5), sy += a * (y + 0.5);
        }
    return QPointF(sx / sum, sy / sum) / image.devicePixelRatio();
}

} // namespace

class TestNaturalShadow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fastBlurMatchesPlainBoxBlurs_data();
    void fastBlurMatchesPlainBoxBlurs();
    void blurOfAnEdgeFollowsTheGaussian();
    void offsetLayersMoveTheShadow_data();
    void offsetLayersMoveTheShadow();
    void alphaFallsOffWithDistance_data();
    void alphaFallsOffWithDistance();
    void nothingShowsBeyondTheReach_data();
    void nothingShowsBeyondTheReach();
    void deviceRatioChangesResolutionNotSize();
    void repaintsOfAnUnchangedShadowReuseTheRendering();
};

void TestNaturalShadow::fastBlurMatchesPlainBoxBlurs_data() {
    QTest::addColumn<QPainterPath>("shape");
    QTest::addColumn<double>("sigma");

    const auto rounded = [](QRectF r, double radius) { return continuousRoundedRect(r, radius); };
    QPainterPath disc;
    // The disc ends at 58 both ways, so the noise added by the test lands on empty ground here,
    // while in the card-like rectangle it lands inside the solid part.
    disc.addEllipse(QRectF(20, 20, 38, 38));
    QTest::newRow("card-like rectangle, long equal rows") << rounded({30, 30, 140, 200}, 12) << 6.0;
    QTest::newRow("disc, wide blur") << disc << 9.0;
    QTest::newRow("disc, narrow blur") << disc << 1.5;
    // Starts at x = -10, so the mask is solid right up to the left border and the treatment of
    // samples outside the plane is tested too.
    QTest::newRow("shape touching the edge") << rounded({-10, 10, 80, 40}, 6) << 3.0;
}

void TestNaturalShadow::fastBlurMatchesPlainBoxBlurs() {
    QFETCH(QPainterPath, shape);
    QFETCH(double, sigma);

    AlphaPlane mask = planeOf(shape, QSize(200, 260));
    // Some noise inside, so that a skipped stretch that should not be skipped shows.
    QRandomGenerator random(7);
    // The noise covers rows 100 to 139 and columns 60 to 99. The fixed seed repeats the same
    // pattern on each run.
    for (int i = 0; i < 300; ++i)
        mask.row(100 + random.bounded(40))[60 + random.bounded(40)] = uint8_t(random.bounded(256));
    const AlphaPlane expected = referenceBlur(mask, gaussianBoxRadii(sigma));
    AlphaPlane fast = mask;
    gaussianBlurAlpha(fast, sigma);
    int worst = 0;
    for (size_t i = 0; i < fast.data.size(); ++i)
        worst = std::max(worst, std::abs(int(fast.data[i]) - int(expected.data[i])));
    // Compares the worst pixel, not an average, so that one wrongly skipped stretch cannot hide
    // among many correct pixels.
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
}

void TestNaturalShadow::blurOfAnEdgeFollowsTheGaussian() {
    // A half plane: after the blur, the value at distance d from the edge is Φ(−d / σ).
    QPainterPath half;
    // Covers the full height and reaches x = 280, far enough that the far side does not affect the
    // samples. Row 30 is likewise 30 pixels, or 3.75 σ, from the top and bottom borders, where the
    // blur fades.
    half.addRect(QRectF(100, -10, 180, 80));
    AlphaPlane plane = planeOf(half, QSize(300, 60));
    const double sigma = 8;
    gaussianBlurAlpha(plane, sigma);
    for (int d : {-20, -10, -4, 0, 4, 10, 20}) {
        // Here positive d lies inside the shape, and the half is the offset of the pixel's centre.
        // For d = 0 this is Φ(0.5 / 8), about 0.525; for d = -10 it is Φ(-9.5 / 8), about 0.118.
        const double expected = 0.5 * std::erfc(-(d + 0.5) / (sigma * std::sqrt(2.0)));
        const double got = plane.row(30)[100 + d] / 255.0;
        QVERIFY2(std::abs(got - expected) < 0.02,
                 qPrintable(QStringLiteral("d=%1 got %2 expected %3").arg(d).arg(got).arg(expected)));
    }
    QCOMPARE(plane.row(30)[199], uint8_t(255)); // far inside stays solid
    QCOMPARE(plane.row(30)[0], uint8_t(0));     // far outside stays empty
}

void TestNaturalShadow::offsetLayersMoveTheShadow_data() {
    QTest::addColumn<Constants::ShadowSpec>("shadow");
    QTest::addColumn<QPointF>("shift");

    // The centre of the whole shadow is the mean of the layers' offsets, weighted by their share
    // of the opacity. For `down`, the offsets 8, 8.3, 8.9 and 10.1 with shares 0.06, 0.04, 0.05
    // and 0.85 give about 9.84, more than the plain offset of 8 because the wide layers are pushed
    // further.
    const auto weightedShift = [](const Constants::ShadowSpec& shadow) {
        QPointF shift;
        for (const ShadowLayer& layer : shadow.layers())
            shift += QPointF(layer.offsetX, layer.offsetY) * (layer.opacity / shadow.opacity);
        return shift;
    };
    const Constants::ShadowSpec down{.opacity = 0.4, .radius = 8, .offsetY = 8, .spread = 0.3};
    QTest::newRow("offset (0, 8)") << down << weightedShift(down);
    QTest::newRow("no offset") << Constants::shadowPinned << QPointF();
    QTest::newRow("cast upwards") << Constants::heroCardShadow << weightedShift(Constants::heroCardShadow);
}

void TestNaturalShadow::offsetLayersMoveTheShadow() {
    QFETCH(Constants::ShadowSpec, shadow);
    QFETCH(QPointF, shift);

    // The shape is symmetrical, so without an offset the alpha's centre would be the centre of the
    // rectangle. The 80 units around it leave room for the blur; a shadow cut off at the image
    // border would pull the centre back.
    const QRectF rect(80, 80, 60, 60);
    const QImage image = shadowImage({continuousRoundedRect(rect, 10), shadow}, QSize(220, 220));
    const QPointF moved = centroid(image) - rect.center();
    QVERIFY2(std::hypot(moved.x() - shift.x(), moved.y() - shift.y()) < 0.15,
             qPrintable(QStringLiteral("moved %1,%2 expected %3,%4")
                            .arg(moved.x())
                            .arg(moved.y())
                            .arg(shift.x())
                            .arg(shift.y())));
}

void TestNaturalShadow::alphaFallsOffWithDistance_data() {
    QTest::addColumn<Constants::ShadowSpec>("shadow");
    QTest::newRow("shadowUnpinned") << Constants::shadowUnpinned;
    QTest::newRow("shadowPinned") << Constants::shadowPinned;
    QTest::newRow("heroCardShadow") << Constants::heroCardShadow;
    QTest::newRow("heroPillShadow") << Constants::heroPillShadow;
    QTest::newRow("pinShadow") << Constants::pinShadow;
    QTest::newRow("pinPressedShadow") << Constants::pinPressedShadow;
    QTest::newRow("selectedCellShadow") << Constants::selectedCellShadow;
}

void TestNaturalShadow::alphaFallsOffWithDistance() {
    QFETCH(Constants::ShadowSpec, shadow);

    // A shape large enough that its middle is far from every edge, so the full strength shows.
    const double reach = 3 * shadow.radius + std::abs(shadow.offsetY) + shadow.spread * shadow.radius + 2;
    const double side = 2 * reach + 20;
    const QRectF rect(reach, reach, side, side);
    const QImage image =
        shadowImage({continuousRoundedRect(rect, 8), shadow},
                    QSize(int(std::ceil(side + 2 * reach)), int(std::ceil(side + 2 * reach))), 2);

    // In the middle the layers together must come to the opacity of the spec.
    QVERIFY(std::abs(alphaAt(image, rect.center()) - shadow.opacity) < 0.02);
    // From the middle of the right edge outwards, away from any offset: never darker further out.
    double previous = 1;
    // Starts one radius inside the edge. At ratio 2, a step of 0.5 moves on by one device pixel.
    for (double d = -shadow.radius; d < reach; d += 0.5) {
        const double a = alphaAt(image, QPointF(rect.right() + d, rect.center().y()));
        // The slack of 1.5 / 255 lets alpha rise by one level through rounding, but not by two.
        // Starting `previous` at 1 lets the first sample pass.
        QVERIFY2(a <= previous + 1.5 / 255,
                 qPrintable(QStringLiteral("d=%1: %2 after %3").arg(d).arg(a).arg(previous)));
        previous = a;
    }
    QVERIFY(alphaAt(image, QPointF(rect.right() + 0.5, rect.center().y())) > 0.2 * shadow.opacity);
    // The image ends about `reach` beyond the edge, so stepping back by 0.5 keeps the sample
    // inside it.
    QCOMPARE(alphaAt(image, QPointF(rect.right() + reach - 0.5, rect.center().y())), 0.0);
}

void TestNaturalShadow::nothingShowsBeyondTheReach_data() {
    alphaFallsOffWithDistance_data();
}

// Views mask and skip repaints by the reach: beyond it the shadow must leave every pixel alone,
// at any density and at a shape placed between pixels.
void TestNaturalShadow::nothingShowsBeyondTheReach() {
    QFETCH(Constants::ShadowSpec, shadow);
    const double reach = NaturalShadow::reach(shadow);
    // The 10 extra units make a band around the permitted area in which an overshoot can be seen;
    // an image ending at the reach would simply cut it off.
    const double room = reach + 10;
    for (const double ratio : {1.0, 1.5, 2.0}) {
        // The uneven fractions keep the edges off the pixel grid, where rounding the rendering
        // outwards could spill past the reach.
        const QRectF rect(room + 0.3, room + 0.7, 60.4, 40.2);
        const QImage image = shadowImage(
            {continuousRoundedRect(rect, 8), shadow},
            QSize(int(std::ceil(rect.width() + 2 * room)), int(std::ceil(rect.height() + 2 * room))), ratio);
        const QRectF allowed = rect.adjusted(-reach, -reach, reach, reach);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // The device pixel as a logical rectangle: at ratio 1.5, pixel 3 spans 2.0 to
                // 2.67.
                const QRectF pixel(QPointF(x, y) / ratio, QSizeF(1, 1) / ratio);
                // A pixel partly inside the permitted area may be painted. One that merely touches
                // its border does not intersect it and must stay clear.
                if (!allowed.intersects(pixel))
                    QVERIFY2(qAlpha(image.pixel(x, y)) == 0,
                             qPrintable(QStringLiteral("ratio %1, pixel %2,%3").arg(ratio).arg(x).arg(y)));
            }
    }
}

void TestNaturalShadow::deviceRatioChangesResolutionNotSize() {
    QPainterPath disc;
    disc.addEllipse(QRectF(40, 40, Constants::faceSide, Constants::faceSide));
    const NaturalShadow shadow{disc, Constants::selectedCellShadow, Constants::Tone::endpoint.light};
    const QImage single = shadowImage(shadow, QSize(120, 120), 1);
    const QImage twice = shadowImage(shadow, QSize(120, 120), 2);
    for (double d : {-6.0, 0.0, 3.0, 6.0, 12.0}) {
        // Points straight below the disc's centre, at distance d from its lowest point; negative d
        // is inside.
        const QPointF p(40 + Constants::faceSide / 2, 40 + Constants::faceSide + d);
        QVERIFY2(std::abs(alphaAt(single, p) - alphaAt(twice, p)) < 0.03, qPrintable(QString::number(d)));
    }
    // Under a painter that scales by two, the shadow is that of the doubled shape.
    QImage scaled(240, 240, QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::transparent);
    QPainter painter(&scaled);
    // The image's own ratio stays 1 here, so the scale reaches the shadow through the painter's
    // transform alone.
    painter.scale(2, 2);
    shadow.paint(painter);
    painter.end();
    // Both sides look at the same spot, 3 units below the disc. With a face side of 38, 2 × (40 +
    // 38) + 6 = 162 in the scaled image is logical 81.
    QVERIFY(std::abs(qAlpha(scaled.pixel(118, 2 * (40 + 38) + 6)) / 255.0 - alphaAt(twice, QPointF(59, 81))) <
            0.03);
}

void TestNaturalShadow::repaintsOfAnUnchangedShadowReuseTheRendering() {
    NaturalShadow::clearCache();
    // Counted from here because the tests before this one have rendered shadows too.
    const qint64 start = NaturalShadow::renderCount();
    QImage image(400, 656, QImage::Format_ARGB32_Premultiplied);
    // The image is neither filled nor read back: this test looks at the counter alone.
    QPainter painter(&image);
    const QPainterPath card = continuousRoundedRect(QRectF(40, 8, 320, 608), Constants::cornerRadius);

    NaturalShadow{card, Constants::shadowUnpinned}.paint(painter);
    NaturalShadow{card, Constants::shadowUnpinned}.paint(painter);
    NaturalShadow{card.translated(3.5, -2), Constants::shadowUnpinned}.paint(painter); // moved, same shape
    NaturalShadow{card, Constants::shadowPinned}.paint(painter); // only the opacity differs
    // One rendering for four paints: neither the position, even by half a pixel, nor the opacity
    // may become part of what identifies a cached rendering.
    QCOMPARE(NaturalShadow::renderCount() - start, 1);

    NaturalShadow{card, Constants::shadowUnpinned, QColor(0, 0, 80)}.paint(painter);
    NaturalShadow{card.translated(0, 0.5) + QPainterPath(), Constants::heroCardShadow}.paint(painter);
    // Two more renderings: a different colour needs its own, and so does a spec that differs in
    // more than opacity.
    QCOMPARE(NaturalShadow::renderCount() - start, 3);
}

QTEST_MAIN(TestNaturalShadow)
#include "TestNaturalShadow.moc"
