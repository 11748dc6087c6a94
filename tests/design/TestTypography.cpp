/*
 * Checks how the app's fonts are put together: the Latin face with its system fallback, the
 * resolver that accepts a face only when the family and style asked for come back, and the Chinese
 * face set behind Barlow. All tests share one process, so the registered Barlow and the cached
 * fallback carry over from one test to the next. Qt Test runs the slots in the order they are
 * declared. The earlier tests rely on that, since they expect Barlow to be missing until
 * latinFaceIsNotChinese registers it.
 */
#include "LogCapture.h"
#include "design/CJKResolver.h"
#include "design/FontCache.h"
#include "design/FontResolver.h"
#include "design/FontSize.h"
#include "design/LatinFont.h"
#include "design/Typography.h"

#include <QFontInfo>
#include <QRawFont>
#include <QTest>

using namespace tembrel;

namespace {

// The adjacent literals join into a single log line that is compared whole, so new wording in the
// code under test has to be repeated here.
const QString noBarlowWarning = QStringLiteral(
    "[Typography] Barlow 字体不可用（family 'Barlow' 没解析到可用字面），降级为系统字体 —— 检查 app "
    "bundle 的 Contents/Resources/Fonts 与 Info.plist 的 ATSApplicationFontsPath");

// Reads the name from the face that was really loaded; QFont::family() would give back the
// requested name even after a substitution.
QString primaryFamily(const QFont& font) {
    return QRawFont::fromFont(font).familyName();
}

} // namespace

// Runs against the machine's fonts (fonts-noto-cjk: the CJK SC families in Regular and Bold).
class TestTypography : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs first: Barlow is not registered yet.
    void latinFallsBackToSystemFontOnceLogged() {
        test::LogCapture log;
        const QFont first = LatinFont::font(12, CJKFamily::pingFang, FontWeight::semibold);
        QCOMPARE(first.weight(), QFont::DemiBold);
        QCOMPARE(QFontInfo(first).pixelSize(), 12);
        QVERIFY(primaryFamily(first) != LatinFont::familyName);
        QCOMPARE(log.lines(), QStringList{noBarlowWarning});

        // The fallback is cached for that size and family; no warning is written twice.
        QCOMPARE(LatinFont::font(12, CJKFamily::pingFang), first);
        // Neither this size nor this family was asked for before, so the entry cached above cannot
        // answer, and the log must still hold one line.
        LatinFont::font(14, CJKFamily::songti);
        QCOMPARE(log.lines(), QStringList{noBarlowWarning});
    }

    // A font system answers an unknown name with some other face, so getting a font proves
    // nothing. Each row states whether exactly the requested family and style exist.
    void resolveAcceptsOnlyRealFaces_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("real");
        QTest::newRow("installed face") << "Noto Sans CJK SC"
                                        << "Regular" << true;
        QTest::newRow("family substituted") << "PingFang SC"
                                            << "Regular" << false;
        QTest::newRow("unknown family") << "No Such Family"
                                        << "Regular" << false;
        QTest::newRow("style answered with Regular") << "Noto Sans CJK SC"
                                                     << "Medium" << false;
        // Holds only while this runs before latinFaceIsNotChinese, which registers Barlow for the
        // rest of the process.
        QTest::newRow("Barlow before registration") << "Barlow"
                                                    << "Medium" << false;
    }
    void resolveAcceptsOnlyRealFaces() {
        QFETCH(QString, family);
        QFETCH(QString, style);
        QFETCH(bool, real);
        const auto face = FontResolver::resolve(family, style, CJKResolver::probeSize);
        QCOMPARE(face.has_value(), real);
        if (face) {
            const QRawFont raw = QRawFont::fromFont(*face);
            QCOMPARE(raw.familyName(), family);
            QCOMPARE(raw.styleName(), style);
        }
    }

    void chineseDescriptorFollowsCandidateOrder_data() {
        // CJKFamily and CJKWeight wrap a nested Value enum, so the rows carry plain ints and the
        // test casts them back through Value.
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("expectedFamily");
        QTest::addColumn<QString>("expectedStyle");
        // The macOS names are absent here, so the Linux names that follow them are chosen;
        // Medium is missing from these families, so medium takes Bold and latin Regular.
        QTest::newRow("songti regular")
            << int(CJKFamily::songti) << int(CJKWeight::regular) << "Noto Serif CJK SC"
            << "Regular";
        QTest::newRow("songti medium")
            << int(CJKFamily::songti) << int(CJKWeight::medium) << "Noto Serif CJK SC"
            << "Bold";
        QTest::newRow("pingfang latin")
            << int(CJKFamily::pingFang) << int(CJKWeight::latin) << "Noto Sans CJK SC"
            << "Regular";
    }
    void chineseDescriptorFollowsCandidateOrder() {
        QFETCH(int, family);
        QFETCH(int, weight);
        QFETCH(QString, expectedFamily);
        QFETCH(QString, expectedStyle);
        const CJKFamily cjk(static_cast<CJKFamily::Value>(family));
        const CJKWeight cjkWeight(static_cast<CJKWeight::Value>(weight));
        // The second round asks for a pair that was already answered, so a repeated lookup has to
        // give the same face as the first.
        for (int call = 0; call < 2; ++call) {
            const auto descriptor = CJKResolver::descriptor(cjk, cjkWeight);
            // Leaves the test when no face was found, before the result is dereferenced below.
            QVERIFY(descriptor);
            QCOMPARE(descriptor->families(), QStringList{expectedFamily});
            QCOMPARE(descriptor->styleName(), expectedStyle);
            QVERIFY(CJKResolver::coversChinese(*descriptor));
        }
    }

    void latinFaceIsNotChinese() {
        QVERIFY(LatinFont::registerBundledFace());
        QVERIFY(!CJKResolver::coversChinese(LatinFont::descriptor()));
    }

    void cascadeSetsBarlowBeforeTheSchemesChineseFace() {
        test::LogCapture log;
        // Repeated so that this test also works when run alone; in a full run it shows that
        // registering a second time still reports success.
        QVERIFY(LatinFont::registerBundledFace());
        const QFont panel = Typography::panel.app(13);
        // The order matters: Qt tries the families in turn for each character, so Latin letters
        // take Barlow and Chinese ones, which it lacks, go on to the second.
        QCOMPARE(panel.families(), (QStringList{"Barlow", "Noto Serif CJK SC"}));
        QCOMPARE(QFontInfo(panel).pixelSize(), 13);
        QVERIFY(FontResolver::isReal(panel, "Barlow", "Medium"));

        const QFont menuBar = appFont(13, FontWeight::medium);
        QCOMPARE(menuBar.families(), (QStringList{"Barlow", "Noto Sans CJK SC"}));
        // Only the families are compared, because the sizes differ (13 and 13.5); the global
        // scheme has to pair Barlow with the same sans-serif face as appFont.
        QCOMPARE(Typography::global.nsApp(13.5).families(), menuBar.families());
        QVERIFY(log.lines().isEmpty());
    }

    void chineseLabels() {
        // The sans-serif scheme never consults the resolver.
        const QFont global = Typography::global.nsCJK(13, CJKWeight::medium);
        // The expected families come from systemFont, since the system's own choice differs
        // between machines.
        QCOMPARE(global.families(), systemFont(13, QFont::Medium).families());
        QCOMPARE(global.weight(), QFont::Medium);
        QCOMPARE(QFontInfo(global).pixelSize(), 13);

        const QFont panel = Typography::panel.cjk(11.5, CJKWeight::regular);
        QCOMPARE(panel.families(), QStringList{"Noto Serif CJK SC"});
        QCOMPARE(panel.styleName(), QStringLiteral("Regular"));
        // Whole pixels could not hold this size, so it is read back in points: at 96 dpi 11.5
        // pixels are 8.625 points, and 8.625 * 96 / 72 gives 11.5 again.
        QCOMPARE(panel.pointSizeF() * 96 / 72, 11.5);
    }

    // The mapping is not one to one: black and heavy share ExtraBold, while thin and ultraLight
    // come out as Normal and so end up heavier than light.
    void systemWeightMapping_data() {
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("expected");
        QTest::newRow("black") << int(FontWeight::black) << int(QFont::ExtraBold);
        QTest::newRow("heavy") << int(FontWeight::heavy) << int(QFont::ExtraBold);
        QTest::newRow("bold") << int(FontWeight::bold) << int(QFont::Bold);
        QTest::newRow("semibold") << int(FontWeight::semibold) << int(QFont::DemiBold);
        QTest::newRow("medium") << int(FontWeight::medium) << int(QFont::Medium);
        QTest::newRow("light") << int(FontWeight::light) << int(QFont::Light);
        QTest::newRow("thin") << int(FontWeight::thin) << int(QFont::Normal);
        QTest::newRow("ultraLight") << int(FontWeight::ultraLight) << int(QFont::Normal);
        QTest::newRow("regular") << int(FontWeight::regular) << int(QFont::Normal);
    }
    void systemWeightMapping() {
        QFETCH(int, weight);
        QFETCH(int, expected);
        QCOMPARE(int(LatinFont::systemWeight(static_cast<FontWeight>(weight))), expected);
    }

    // A key keeps at least one decimal and no needless ones. 0.1 has no exact binary value, so it
    // would expose a key that spells out the stray digits.
    void sizeKeysReadBack() {
        QCOMPARE(fontSizeKey(12), QStringLiteral("12.0"));
        QCOMPARE(fontSizeKey(13.5), QStringLiteral("13.5"));
        QCOMPARE(fontSizeKey(11.25), QStringLiteral("11.25"));
        QCOMPARE(fontSizeKey(0.1), QStringLiteral("0.1"));
    }
};

// Font lookups need a GUI application object, which this macro creates before the slots run.
QTEST_MAIN(TestTypography)
#include "TestTypography.moc"
