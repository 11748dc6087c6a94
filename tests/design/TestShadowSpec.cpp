/*
 * Checks how a shadow spec is split into four layers of growing radius. The layers share out the
 * opacity, and the wider ones are pushed further along the direction of the offset. The cases
 * cover a vertical, a diagonal and a zero offset.
 */
#include "design/Constants.h"

#include <QTest>

using namespace tembrel;

namespace {

// qFuzzyCompare is relative and so of no use against zero; adding 1 to the offsets lets an
// expected 0 be compared. A failed check returns from this helper alone, so the caller goes on to
// the next layer.
void compareLayer(const ShadowLayer& actual, const ShadowLayer& expected) {
    QVERIFY2(qFuzzyCompare(actual.radius, expected.radius), qPrintable(QString::number(actual.radius)));
    QVERIFY2(qFuzzyCompare(actual.opacity, expected.opacity), qPrintable(QString::number(actual.opacity)));
    QVERIFY2(qFuzzyCompare(1 + actual.offsetX, 1 + expected.offsetX),
             qPrintable(QString::number(actual.offsetX)));
    QVERIFY2(qFuzzyCompare(1 + actual.offsetY, 1 + expected.offsetY),
             qPrintable(QString::number(actual.offsetY)));
}

} // namespace

class TestShadowSpec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layersSpreadAlongOffset() {
        const auto layers = Constants::heroPillShadow.layers();
        // Radii are 1/8, 1/4, 1/2 and 1 of 2.5. The third layer is 0.9375 wider than the first and
        // moves 0.3 × 0.9375 = 0.28125 further.
        const ShadowLayer expected[] = {{0.3125, 0.006, 0, 1},
                                        {0.625, 0.004, 0, 1.09375},
                                        {1.25, 0.005, 0, 1.28125},
                                        {2.5, 0.085, 0, 1.65625}};
        for (std::size_t i = 0; i < layers.size(); ++i)
            compareLayer(layers[i], expected[i]);
    }

    void spreadFollowsDiagonalAndUpwardOffsets() {
        // Offset (3, -4) has length 5: each point of extra radius pushes 0.5 × (0.6, -0.8).
        const auto layers =
            Constants::ShadowSpec{.opacity = 1, .radius = 8, .offsetX = 3, .offsetY = -4, .spread = 0.5}
                .layers();
        compareLayer(layers[0], {1, 0.06, 3, -4});
        // The widest layer is 7 wider than the first, which gives (5.1, -6.8): still the direction
        // of (3, -4), now 8.5 long.
        compareLayer(layers[3], {8, 0.85, 3 + 0.5 * 7 * 0.6, -4 - 0.5 * 7 * 0.8});
    }

    void zeroOffsetGivesConcentricLayers() {
        const auto pinned = Constants::shadowPinned.layers();
        // A zero offset has no direction, so even a large spread must move nothing. Dividing by
        // its length would give NaN and fail the comparisons below.
        const auto spread = Constants::ShadowSpec{.opacity = 0.5, .radius = 10, .spread = 0.9}.layers();
        for (const auto& layers : {pinned, spread}) {
            for (const ShadowLayer& layer : layers) {
                QCOMPARE(layer.offsetX, 0.0);
                QCOMPARE(layer.offsetY, 0.0);
            }
        }
        QCOMPARE(pinned[3].radius, 18.0);
        QVERIFY(qFuzzyCompare(pinned[0].opacity + pinned[1].opacity + pinned[2].opacity + pinned[3].opacity,
                              0.54));
    }
};

QTEST_GUILESS_MAIN(TestShadowSpec)
#include "TestShadowSpec.moc"
