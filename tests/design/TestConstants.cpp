/*
 * Compares design constants with literal figures, so that a change in one constant that moves
 * another shows up as a failing row. derivedValues_data() fills a table of actual and expected
 * doubles, and QtTest runs derivedValues() once for each row. The other tests compare the panel's
 * size and content rectangles with fixed numbers and check that aliased colours carry their
 * source's value.
 */
#include "design/Constants.h"

#include <QTest>

using namespace tembrel;

class TestConstants : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The figures the panel's layout was designed around; a changed base constant
    // that moves one of them should be a deliberate decision.
    void derivedValues_data() {
        QTest::addColumn<double>("actual");
        QTest::addColumn<double>("expected");
        QTest::newRow("headerHeight") << Constants::headerHeight << 102.0;
        QTest::newRow("heroHeight") << Constants::heroHeight << 80.0;
        QTest::newRow("heroSubtitleMaxWidth") << Constants::heroSubtitleMaxWidth << 188.0;
        QTest::newRow("heroCardCornerRadius") << Constants::heroCardCornerRadius << 12.0;
        QTest::newRow("panelHeight") << Constants::panelHeight << 608.0;
        QTest::newRow("panelWindowWidth") << Constants::panelWindowWidth << 400.0;
        QTest::newRow("panelWindowHeight") << Constants::panelWindowHeight << 656.0;
        QTest::newRow("titleBarCloseInset") << Constants::titleBarCloseInset << 6.0;
        QTest::newRow("cornerMarkFontSize") << Constants::cornerMarkFontSize << 9.0;
        QTest::newRow("rangeCapRadius") << Constants::rangeCapRadius << 19.0;
        QTest::newRow("SettingsChrome::tabBarHeight") << Constants::SettingsChrome::tabBarHeight << 56.0;
    }

    void derivedValues() {
        QFETCH(double, actual);
        QFETCH(double, expected);
        QCOMPARE(actual, expected);
    }

    void panelContentRect() {
        QCOMPARE(Constants::panelWindowSize, QSizeF(400, 656));
        QCOMPARE(Constants::panelContentRectInHostingSize(Constants::panelWindowSize),
                 QRectF(40, 8, 320, 608));
        // The same size gives y 8 in hosting coordinates and y 40 in window coordinates, a shift
        // of 32. Below the card 656 - 40 - 608 = 8 remain.
        QCOMPARE(Constants::panelContentRectInWindowSize(Constants::panelWindowSize),
                 QRectF(40, 40, 320, 608));
        // The card keeps its width and follows the height; in window coordinates its
        // bottom stays one shadow margin above the window's bottom edge.
        QCOMPARE(Constants::panelContentRectInHostingSize(QSizeF(900, 500)), QRectF(40, 8, 320, 452));
        // 500 - 40 - 8 leaves a height of 452; the width of 900 has no effect on x or on the 320.
        QCOMPARE(Constants::panelContentRectInWindowSize(QSizeF(900, 500)), QRectF(40, 40, 320, 452));
    }

    void aliasesFollowTheirSource() {
        // One half of the colour pair is compared per alias, the light one here and the dark one
        // for the settings palette.
        QCOMPARE(Constants::Tone::accent.lightHex, Constants::Accent::jade.lightHex);
        QCOMPARE(Constants::SettingsPalette::accent.darkHex, Constants::Accent::jade.darkHex);
        QCOMPARE(Constants::heroSubtitleSeparator, QStringView(u" · "));
    }
};

QTEST_GUILESS_MAIN(TestConstants)
#include "TestConstants.moc"
