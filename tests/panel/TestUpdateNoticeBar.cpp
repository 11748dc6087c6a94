#include "design/Constants.h"
#include "design/Typography.h"
#include "panel/views/TextKey.h"
#include "panel/views/UpdateNoticeBar.h"
#include "preferences/AppSettings.h"

#include <QFontMetricsF>
#include <QTest>

using namespace tembrel;

namespace {

// The darkest pixel of a rectangle of the bar, drawn on white: the colour of its text.
QColor inkIn(UpdateNoticeBar& bar, const QRect& area) {
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    bar.render(&image);
    QColor darkest = Qt::white;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = image.pixelColor(x, y);
    return darkest;
}

} // namespace

class TestUpdateNoticeBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesTheVersionAndCallsBack() {
        int downloads = 0;
        int dismissals = 0;
        UpdateNoticeBar bar(
            QStringLiteral("1.4.0"), [&] { ++downloads; }, [&] { ++dismissals; });
        bar.resize(320, 28);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(bar.height(), 28);
        QCOMPARE(bar.text(), QStringLiteral("新版 1.4.0 可用"));
        QCOMPARE(bar.downloadButton()->toolTip(), QStringLiteral("打开下载页"));
        QCOMPARE(bar.downloadButton()->accessibleName(), QStringLiteral("下载新版 tembrel"));
        QCOMPARE(bar.dismissButton()->toolTip(), QStringLiteral("忽略这个版本"));
        QCOMPARE(bar.dismissButton()->accessibleName(), QStringLiteral("忽略这个版本"));
        // At rest the buttons keep to the right edge.
        QCOMPARE(bar.dismissButton()->geometry().right() + 1, 320 - int(Constants::contentPaddingH));

        QTest::mouseClick(bar.downloadButton(), Qt::LeftButton);
        QCOMPARE(downloads, 1);
        QTest::mouseClick(bar.dismissButton(), Qt::LeftButton);
        QCOMPARE(dismissals, 1);
    }

    void longVersionPushesTheButtons() {
        UpdateNoticeBar bar(
            QStringLiteral("2026.12.31-nightly-build-with-a-very-long-name"), [] {}, [] {});
        bar.resize(320, 28);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const double text = QFontMetricsF(Typography::panel.app(12)).horizontalAdvance(bar.text());
        QVERIFY(text > 250);
        QCOMPARE(bar.downloadButton()->x(), qRound(Constants::contentPaddingH + text + 8));
        QCOMPARE(bar.dismissButton()->x(), bar.downloadButton()->geometry().right() + 1 + 8);
    }

    void themeRecoloursTheText() {
        UpdateNoticeBar bar(
            QStringLiteral("1.4.0"), [] {}, [] {});
        bar.resize(320, 28);
        const QRect textArea(14, 6, 60, 16);
        AppSettings::shared().setThemeMode(AppThemeMode::light);
        const QColor light = inkIn(bar, textArea);
        AppSettings::shared().setThemeMode(AppThemeMode::dark);
        const QColor dark = inkIn(bar, textArea);
        QVERIFY(light.lightness() < Constants::Tone::muted.light.lightness() + 30);
        QVERIFY(dark.lightness() > light.lightness());
        AppSettings::shared().setThemeMode(AppThemeMode::light);
    }
};

QTEST_MAIN(TestUpdateNoticeBar)
#include "TestUpdateNoticeBar.moc"
