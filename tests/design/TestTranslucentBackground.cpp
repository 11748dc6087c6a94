/*
 * Checks the colours that the window material and the zone veils leave on a small image. Each
 * surface row sets the transparency flag, refreshes the shared preferences and paints the material
 * over two different grounds. Rows expected to be opaque are compared with the see-through
 * material mixed with grey, the others by their alpha, lightness and wash. The veils are painted
 * over black, so that their opacity can be read from a colour channel.
 */
#include "design/Constants.h"
#include "design/MotionPreferences.h"
#include "design/TranslucentBackground.h"
#include "design/ZoneVeil.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tembrel;

Q_DECLARE_METATYPE(BackdropSupport)
Q_DECLARE_METATYPE(OptionalColorScheme)

namespace {

// What the reader installed in initTestCase() reports. A change takes effect at the next refresh()
// of the preferences.
bool reduceTransparency = false;

// Samples a pixel away from the image border. The painter is ended first, so that the drawing is
// finished before the pixel is read.
QColor paintedOver(const QColor& beneath, const std::function<void(QPainter&, const QRectF&)>& paint) {
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(beneath);
    QPainter painter(&image);
    paint(painter, QRectF(0, 0, 4, 4));
    painter.end();
    return image.pixelColor(1, 1);
}

} // namespace

class TestTranslucentBackground : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void surfaces_data();
    void surfaces();
    void zoneVeils();
};

void TestTranslucentBackground::initTestCase() {
    MotionPreferences::setReaderForTesting([] { return AccessibilityOptions{false, reduceTransparency}; });
}

void TestTranslucentBackground::surfaces_data() {
    QTest::addColumn<BackdropSupport>("backdrop");
    QTest::addColumn<OptionalColorScheme>("scheme");
    QTest::addColumn<bool>("reduce");
    // The expected outcome: true both without a compositor and when the user asks for less
    // transparency, even if blur is available.
    QTest::addColumn<bool>("opaque");

    QTest::newRow("blurred, light") << BackdropSupport::blurred << OptionalColorScheme(ColorScheme::light)
                                    << false << false;
    QTest::newRow("blurred, dark") << BackdropSupport::blurred << OptionalColorScheme(ColorScheme::dark)
                                   << false << false;
    QTest::newRow("composited without blur")
        << BackdropSupport::translucent << OptionalColorScheme() << false << false;
    QTest::newRow("no compositor, light")
        << BackdropSupport::opaque << OptionalColorScheme(ColorScheme::light) << false << true;
    QTest::newRow("reduce transparency, light")
        << BackdropSupport::blurred << OptionalColorScheme(ColorScheme::light) << true << true;
    QTest::newRow("reduce transparency, dark")
        << BackdropSupport::blurred << OptionalColorScheme(ColorScheme::dark) << true << true;
}

void TestTranslucentBackground::surfaces() {
    QFETCH(BackdropSupport, backdrop);
    QFETCH(OptionalColorScheme, scheme);
    QFETCH(bool, reduce);
    QFETCH(bool, opaque);

    // Set again for each row, so no row depends on the flag an earlier one left behind.
    reduceTransparency = reduce;
    MotionPreferences::shared().refresh(); // as on the next activation
    const TranslucentBackgroundLayer layer{VisualEffectMaterial::sidebar, scheme, backdrop};
    const auto paint = [&](QPainter& p, const QRectF& r) { layer.paint(p, r); };
    // What lay beneath in the window (a shadow, say) never shows through the material.
    const QColor overShadow = paintedOver(QColor(0, 0, 0, 120), paint);
    const QColor overNothing = paintedOver(Qt::transparent, paint);
    // Equal results mean the material replaces what was there. Ordinary blending of a see-through
    // colour would leave the shadow's alpha in the first one.
    QCOMPARE(overShadow, overNothing);

    const bool dark = isDark(scheme);
    if (opaque) {
        // The colour the unblurred material shows over a desktop of middle grey.
        const TranslucentBackgroundLayer unblurred{VisualEffectMaterial::sidebar, scheme,
                                                   BackdropSupport::translucent};
        // `overNothing` was painted under the row's own setting and is kept. The flag must be off
        // from here on, or the reference material would come out opaque as well and the mix with
        // grey would prove nothing.
        reduceTransparency = false;
        MotionPreferences::shared().refresh();
        // As the compositor lays the window over the desktop.
        const QColor material =
            paintedOver(Qt::transparent, [&](QPainter& p, const QRectF& r) { unblurred.paint(p, r); });
        const double a = material.alphaF();
        // Source-over blending by hand, with the desktop at 0.5. A channel of 0.9 at alpha 0.8
        // gives 0.72 + 0.1 = 0.82. pixelColor() returns the channels without alpha multiplied in,
        // so the product belongs here.
        const QColor averaged = QColor::fromRgbF(float(material.redF() * a + 0.5 * (1 - a)),
                                                 float(material.greenF() * a + 0.5 * (1 - a)),
                                                 float(material.blueF() * a + 0.5 * (1 - a)));
        QCOMPARE(overNothing.alpha(), 255);
        // Two levels of slack absorb the rounding of 8-bit premultiplied storage.
        QVERIFY2(std::abs(overNothing.red() - averaged.red()) <= 2 &&
                     std::abs(overNothing.blue() - averaged.blue()) <= 2,
                 qPrintable(overNothing.name() + u' ' + averaged.name()));
        // The checks below expect a see-through result and do not apply to opaque rows.
        return;
    }
    // See-through, but still dense enough to carry the material's own colour.
    QVERIFY(overNothing.alpha() < 255 && overNothing.alpha() > 150);
    QVERIFY(dark ? overNothing.lightness() < 60 : overNothing.lightness() > 230);
    // The wash sits on the material: white in light, black in dark.
    QCOMPARE(layer.wash(), dark ? QColor::fromRgbF(0, 0, 0, 0.1f) : QColor::fromRgbF(1, 1, 1, 0.14f));
    // Without a blur behind it the material is denser.
    if (backdrop == BackdropSupport::blurred) {
        const TranslucentBackgroundLayer unblurred{VisualEffectMaterial::sidebar, scheme,
                                                   BackdropSupport::translucent};
        // Asked of blurred rows alone: in the translucent row both layers would be the same and
        // the strict comparison would fail.
        QVERIFY(unblurred.base().alpha() > layer.base().alpha());
    }
}

void TestTranslucentBackground::zoneVeils() {
    const auto veil = [](Constants::ZoneTint tint, OptionalColorScheme scheme) {
        // Over black, a white veil leaves 255 × its opacity in each channel: 0.2 gives 51 and 0.8
        // gives 204, while a veil of opacity 0 leaves the black as it was.
        return paintedOver(Qt::black, [&](QPainter& p, const QRectF& r) {
            ZoneVeil{tint, scheme}.paint(p, r);
        });
    };
    QCOMPARE(veil(Constants::zoneTintCalendar, ColorScheme::light), QColor(Qt::black));
    QCOMPARE(veil(Constants::zoneTintHeader, ColorScheme::dark).red(), 51); // white at 0.2
    QCOMPARE(veil(Constants::zoneTintHero, ColorScheme::light).red(), 204); // white at 0.8
}

QTEST_MAIN(TestTranslucentBackground)
#include "TestTranslucentBackground.moc"
