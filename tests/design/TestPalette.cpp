/*
 * Checks how colours are made from hex numbers and chosen by colour scheme. Palettes and zone
 * tints both take an optional scheme, and a missing one gives the light variant. The tests run
 * without a GUI application, as colour values need none.
 */
#include "design/Constants.h"

#include <QTest>

using namespace tembrel;

class TestPalette : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resolvesByScheme() {
        const Palette& ink = Constants::Tone::ink;
        QCOMPARE(ink.color(ColorScheme::light), QColor(0x11, 0x18, 0x27));
        QCOMPARE(ink.color(ColorScheme::dark), QColor(0xF2, 0xF4, 0xF7));
        QCOMPARE(ink.color(std::nullopt), ink.light);
        QCOMPARE(ink.lightHex, 0x111827u);
        QCOMPARE(ink.darkHex, 0xF2F4F7u);
    }

    void hexConversion() {
        const QColor red = colorFromHex(0xFF5F57);
        QCOMPARE(red, Constants::titleBarCloseRed);
        QCOMPARE(red.redF(), 1.0f);
        QCOMPARE(red.greenF(), 95.0f / 255.0f);
        QCOMPARE(red.blueF(), 87.0f / 255.0f);
        QCOMPARE(red.alphaF(), 1.0f);
        // QColor's equality also compares the colour model, so this fails for the same red held as
        // HSV, for example.
        QCOMPARE(red, red.toRgb()); // an RGB colour, not another model
        // Bits above bit 23 do not leak into the colour.
        QCOMPARE(colorFromHex(0xAB'FF5F57), red);
        // The second number has just bit 24 set, so once the upper bits are dropped it is plain,
        // opaque black.
        QCOMPARE(Palette(0xFF00'0000, 0x01'000000).dark, QColor(0, 0, 0));
    }

    void zoneTintByScheme() {
        const Constants::ZoneTint& header = Constants::zoneTintHeader;
        QCOMPARE(header.opacityFor(ColorScheme::dark), 0.2);
        QCOMPARE(header.opacityFor(ColorScheme::light), 0.8);
        QCOMPARE(header.opacityFor(std::nullopt), 0.8);
        const QColor veil = header.veilColor(ColorScheme::dark);
        // rgb() reports full alpha whatever the colour's own, so this compares the white alone and
        // the next line checks the opacity.
        QCOMPARE(veil.rgb(), qRgb(255, 255, 255));
        QVERIFY(qAbs(veil.alphaF() - 0.2f) < 1e-4f);
        for (const OptionalColorScheme scheme :
             {OptionalColorScheme(ColorScheme::light), OptionalColorScheme(ColorScheme::dark),
              OptionalColorScheme()})
            QCOMPARE(Constants::zoneTintCalendar.veilColor(scheme).alpha(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPalette)
#include "TestPalette.moc"
