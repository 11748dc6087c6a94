#include "design/LatinFont.h"
#include "design/TrayDayIcon.h"

#include <QTest>

using namespace tembrel;

namespace {

int alpha(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y));
}

// Relative luminance of an sRGB colour (WCAG).
double luminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += alpha(image, x, y) == 255;
    return count;
}

} // namespace

class TestTrayDayIcon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

    void squareAtTheRequestedSize_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("16") << 16 << 1.0;
        QTest::newRow("22") << 22 << 1.0;
        QTest::newRow("22@2x") << 22 << 2.0;
        QTest::newRow("24") << 24 << 1.0;
        QTest::newRow("48") << 48 << 1.0;
    }
    void squareAtTheRequestedSize() {
        QFETCH(int, side);
        QFETCH(qreal, ratio);
        const QIcon icon = TrayDayIcon::icon(30, MenuBarStyle::filled);
        const QPixmap pixmap = icon.pixmap(QSize(side, side), ratio);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(pixmap.size(), QSize(side, side) * ratio);
        QImage expected = TrayDayIcon::image(30, MenuBarStyle::filled, int(side * ratio));
        expected.setDevicePixelRatio(ratio);
        QCOMPARE(pixmap.toImage(), expected);
    }

    // Where the outlined icon draws the digits, the filled one is clear: the panel shows
    // through the number.
    void filledCutsTheDigitsOut() {
        for (int day : {1, 8, 30}) {
            const QImage filled = TrayDayIcon::image(day, MenuBarStyle::filled, 32);
            const QImage outlined = TrayDayIcon::image(day, MenuBarStyle::outlined, 32);
            int digitPixels = 0;
            for (int y = 6; y < 26; ++y) {
                for (int x = 6; x < 26; ++x) {
                    if (alpha(outlined, x, y) == 255) {
                        ++digitPixels;
                        QCOMPARE(alpha(filled, x, y), 0);
                    } else if (alpha(outlined, x, y) == 0) {
                        QCOMPARE(alpha(filled, x, y), 255);
                    }
                }
            }
            QVERIFY2(digitPixels > 10, qPrintable(QString::number(day)));
            QCOMPARE(alpha(filled, 16, 3), 255); // the fill above the number
            QCOMPARE(alpha(filled, 0, 0), 0);    // rounded corner
        }
    }

    void outlinedFrameAndPlainNumber() {
        const QImage outlined = TrayDayIcon::image(30, MenuBarStyle::outlined, 32);
        QCOMPARE(alpha(outlined, 16, 2), 255); // the frame
        QCOMPARE(alpha(outlined, 16, 5), 0);   // between frame and number
        QCOMPARE(alpha(outlined, 0, 0), 0);

        const QImage plain = TrayDayIcon::image(30, MenuBarStyle::plain, 32);
        QCOMPARE(alpha(plain, 16, 2), 0); // no frame
        QVERIFY(opaquePixels(plain) > opaquePixels(TrayDayIcon::image(30, MenuBarStyle::filled, 32)) / 4);
        // Each day draws its own number.
        QVERIFY(plain != TrayDayIcon::image(31, MenuBarStyle::plain, 32));
    }

    void legibleOnLightAndDarkPanels() {
        const QImage plain = TrayDayIcon::image(28, MenuBarStyle::plain, 32);
        QColor ink;
        for (int y = 0; y < plain.height() && !ink.isValid(); ++y)
            for (int x = 0; x < plain.width() && !ink.isValid(); ++x)
                if (alpha(plain, x, y) == 255)
                    ink = plain.pixelColor(x, y);
        QVERIFY(ink.isValid());
        const double lightness = luminance(ink);
        QVERIFY((1.05 / (lightness + 0.05)) >= 4.5); // on white
        QVERIFY(((lightness + 0.05) / 0.05) >= 4.5); // on black
    }
};

QTEST_MAIN(TestTrayDayIcon)
#include "TestTrayDayIcon.moc"
