/*
 * Checks the fonts chosen when no Chinese face can be found: Barlow stands alone, Chinese labels
 * take the system font, and a single warning covers both families. Control starts in main, which
 * prepares the font configuration, creates the application and then runs the slots. The warning
 * gate lasts for the whole process, so the test that expects the warning has to be the first to
 * trigger it.
 */
#include "LogCapture.h"
#include "TestData.h"
#include "design/CJKResolver.h"
#include "design/FontResolver.h"
#include "design/LatinFont.h"
#include "design/Typography.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

using namespace tembrel;

// A machine without any Chinese face: fontconfig is pointed at an empty font folder before
// the application starts, so the only face is the bundled Barlow.
class TestTypographyWithoutChinese : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // When this fails Qt Test runs none of the tests, which would mean little without Barlow.
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

    void barlowDropsTheCascadeAndWarnsOnce() {
        test::LogCapture log;
        QVERIFY(!CJKResolver::descriptor(CJKFamily::pingFang, CJKWeight::latin));
        const QFont font = LatinFont::font(12, CJKFamily::pingFang, FontWeight::bold);
        QCOMPARE(font.families(), QStringList{LatinFont::familyName});
        // Bold was asked for, yet the face is still the one bundled style.
        QVERIFY(FontResolver::isReal(font, LatinFont::familyName, LatinFont::styleName));
        QCOMPARE(log.lines(), QStringList{"[Typography] 没有可用的中文族（pingfang），Barlow 退回无级联 —— "
                                          "中文将走系统回退"});

        // The other family misses too, but the shared gate has already fired.
        Typography::panel.app(13);
        QCOMPARE(log.lines().size(), 1);
    }

    void chineseLabelsUseTheSystemFontSilently() {
        test::LogCapture log;
        const QFont label = Typography::panel.nsCJK(12, CJKWeight::medium);
        QCOMPARE(label.weight(), QFont::Medium);
        QCOMPARE(QFontInfo(label).pixelSize(), 12);
        QVERIFY(!CJKResolver::font(CJKFamily::songti, CJKWeight::regular, 12));
        QVERIFY(log.lines().isEmpty());
    }
};

int main(int argc, char* argv[]) {
    const QString folder = test::freshTestFolder(QStringLiteral("no-chinese-fonts"));
    QDir(folder).mkpath(QStringLiteral("fonts"));
    QFile config(folder + QStringLiteral("/fonts.conf"));
    if (!config.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(config.fileName()));
    // One arg call fills both %1 places, so the cache stays in the test folder along with the
    // fonts.
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1/fonts</dir>"
                                "<cachedir>%1/cache</cachedir></fontconfig>\n")
                     .arg(folder)
                     .toUtf8());
    // Closing flushes the text to disk before fontconfig is told to read it.
    config.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));

    QGuiApplication app(argc, argv);
    TestTypographyWithoutChinese test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestTypographyWithoutChinese.moc"
