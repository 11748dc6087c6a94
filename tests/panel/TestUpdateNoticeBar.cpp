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

// The bounding box of what the bar draws darker than its veil in `area`, on white.
QRect inkBounds(UpdateNoticeBar& bar, const QRect& area) {
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    bar.render(&image);
    const int veil = image.pixelColor(1, 1).lightness();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).lightness() < veil - 40)
                box |= QRect(x, y, 1, 1);
    return box;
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
        QCOMPARE(bar.shownText(), bar.text());
        QCOMPARE(bar.toolTip(), QString());
        // The × is drawn at the right edge, its hit area a square of 24 around it.
        QVERIFY(bar.dismissButton()->width() >= 24 && bar.dismissButton()->height() >= 24);
        const QRect glyph = inkBounds(bar, bar.dismissButton()->geometry());
        QVERIFY2(qAbs(glyph.right() + 1 - (320 - Constants::contentPaddingH)) <= 3,
                 qPrintable(QString::number(glyph.right())));
        QVERIFY(glyph.width() < 10);
        QVERIFY(bar.rect().contains(bar.dismissButton()->geometry()));

        QTest::mouseClick(bar.downloadButton(), Qt::LeftButton);
        QCOMPARE(downloads, 1);
        // A click a little off the glyph still hits.
        QTest::mouseClick(bar.dismissButton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(dismissals, 1);
    }

    void longVersionIsShortenedAndTheButtonsStay() {
        const QString version = QStringLiteral("2026.12.31-nightly-build-with-a-very-long-name");
        UpdateNoticeBar bar(
            version, [] {}, [] {});
        bar.resize(320, 28);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        UpdateNoticeBar shortOne(
            QStringLiteral("1.4.0"), [] {}, [] {});
        shortOne.resize(320, 28);
        shortOne.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shortOne));
        // The buttons stand where they stand for a short version, inside the bar.
        QCOMPARE(bar.downloadButton()->geometry(), shortOne.downloadButton()->geometry());
        QCOMPARE(bar.dismissButton()->geometry(), shortOne.dismissButton()->geometry());
        QVERIFY(bar.rect().contains(bar.dismissButton()->geometry()));
        // The version is cut with an ellipsis before 下载, and the tooltip names it whole.
        QVERIFY(bar.shownText().startsWith(QStringLiteral("新版 2026.12.31")));
        QVERIFY(bar.shownText().endsWith(QStringLiteral("… 可用")));
        QCOMPARE(bar.text(), QStringLiteral("新版 ") + version + QStringLiteral(" 可用"));
        QCOMPARE(bar.toolTip(), bar.text());
        const QRect drawn = inkBounds(bar, QRect(0, 0, bar.downloadButton()->x(), 28));
        QVERIFY(drawn.right() < bar.downloadButton()->x() - 4);
        QVERIFY(drawn.width() > 200);
        // Wider, it shows more; wide enough, all of it.
        bar.resize(700, 28);
        QCOMPARE(bar.shownText(), bar.text());
        QCOMPARE(bar.toolTip(), QString());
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
