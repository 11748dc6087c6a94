/*
 * Checks how reduced motion and high contrast are worked out from portal settings, KDE's
 * kdeglobals and GTK's settings.ini. Portal rows go to hintsFromPortal as maps in memory, while
 * the file rows are written to disk and read through LinuxDesktopPreferences, which is steered by
 * environment variables. initTestCase therefore has to redirect the bus variables before any
 * reading. The last case hands unreadable values straight to the two file parsers and compares
 * what they log.
 */
#include "LogCapture.h"
#include "TestData.h"
#include "platform/linux/AccessibilityHints.h"
#include "platform/linux/LinuxDesktopPreferences.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tembrel;

Q_DECLARE_METATYPE(AccessibilityOptions)

using PortalSettings = QMap<QString, QVariantMap>;

namespace {} // namespace

class TestDesktopPreferences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls a slot ending in _data first to fill the table, then runs the slot of the same
    // name once per row.
    void portalSettings_data();
    void portalSettings();
    void configFiles_data();
    void configFiles();
    void foreignValuesAreLoggedAndIgnored();
};

void TestDesktopPreferences::initTestCase() {
    // The readings below come from files alone, whatever bus the machine running the tests has.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "");
    // A user bus conventionally keeps its socket in the runtime folder, so a fresh folder keeps
    // the machine's own bus from being found there.
    qputenv("XDG_RUNTIME_DIR", test::freshTestFolder(QStringLiteral("runtime")).toUtf8());
}

void TestDesktopPreferences::portalSettings_data() {
    QTest::addColumn<PortalSettings>("settings");
    QTest::addColumn<AccessibilityOptions>("expected");

    // Builds a settings namespace holding a single key, which is why the rows with two keys in one
    // namespace are spelled out.
    const auto space = [](const char* name, const char* key, const QVariant& value) {
        return std::pair{QString::fromLatin1(name), QVariantMap{{QString::fromLatin1(key), value}}};
    };
    QTest::newRow("nothing said") << PortalSettings() << AccessibilityOptions{};
    // In the expected options the first flag is reduced motion and the second is high contrast.
    QTest::newRow("common keys") << PortalSettings{{QStringLiteral("org.freedesktop.appearance"),
                                                    {{QStringLiteral("reduced-motion"), 1u},
                                                     {QStringLiteral("contrast"), 1u}}}}
                                 << AccessibilityOptions{true, true};
    // A test for nonzero would be wrong here: 7 and 2 must both leave their flags off.
    QTest::newRow("unknown common values mean no preference")
        << PortalSettings{{QStringLiteral("org.freedesktop.appearance"),
                           {{QStringLiteral("reduced-motion"), 7u}, {QStringLiteral("contrast"), 2u}}}}
        << AccessibilityOptions{false, false};
    // The GNOME animation key has the opposite sense: false for enable-animations becomes true for
    // reduced motion.
    QTest::newRow("GNOME animations off, high contrast on")
        << PortalSettings{space("org.gnome.desktop.interface", "enable-animations", false),
                          space("org.gnome.desktop.a11y.interface", "high-contrast", true)}
        << AccessibilityOptions{true, true};
    // The factor may come as text, so "0" has to be converted to a number before it is compared
    // with zero.
    QTest::newRow("KDE animation speed zero, as text")
        << PortalSettings{space("org.kde.kdeglobals.KDE", "AnimationDurationFactor", QStringLiteral("0"))}
        << AccessibilityOptions{true, false};
    // Reading 0.5 as an integer would give 0 and wrongly report reduced motion.
    QTest::newRow("KDE animation speed slowed down")
        << PortalSettings{space("org.kde.kdeglobals.KDE", "AnimationDurationFactor", 0.5)}
        << AccessibilityOptions{false, false};
    // A 0 in the common key is an answer, not a missing value. It must stop the search, since the
    // GNOME key alone would give true.
    QTest::newRow("common key wins over the desktop's own")
        << PortalSettings{space("org.freedesktop.appearance", "reduced-motion", 0u),
                          space("org.gnome.desktop.interface", "enable-animations", false)}
        << AccessibilityOptions{false, false};
}

void TestDesktopPreferences::portalSettings() {
    QFETCH(PortalSettings, settings);
    QFETCH(AccessibilityOptions, expected);
    // Single hints can be unset; resolved() turns them into the plain flags compared here.
    QCOMPARE(hintsFromPortal(settings).resolved(), expected);
}

void TestDesktopPreferences::configFiles_data() {
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<QByteArray>("kdeglobals");
    QTest::addColumn<QByteArray>("gtk3");
    QTest::addColumn<AccessibilityOptions>("expected");

    QTest::newRow("no files") << QByteArray("GNOME") << QByteArray() << QByteArray()
                              << AccessibilityOptions{};
    // The same key stands in two groups with different values. Taking the 1 from [General] would
    // leave animations on; only the 0 under [KDE] may count.
    QTest::newRow("KDE animations off")
        << QByteArray("KDE")
        << QByteArray("[General]\nAnimationDurationFactor=1\n[KDE]\nAnimationDurationFactor=0\n")
        << QByteArray() << AccessibilityOptions{true, false};
    // KDE can append a mark such as [$i] to a key, so the name has to match without it.
    QTest::newRow("key with a KDE mark")
        << QByteArray("KDE") << QByteArray("[KDE]\nAnimationDurationFactor[$i]=0\n") << QByteArray()
        << AccessibilityOptions{true, false};
    // The spaces around the first equals sign must not become part of the key or value. The
    // theme's name alone sets the second flag.
    QTest::newRow("GTK animations off and a high-contrast theme")
        << QByteArray("GNOME") << QByteArray()
        << QByteArray("[Settings]\ngtk-enable-animations = false\ngtk-theme-name=HighContrast\n")
        << AccessibilityOptions{true, true};
    // The two files disagree on purpose: 0.5 keeps animations and GTK's 0 turns them off, so the
    // expected false shows which one was used.
    QTest::newRow("on Plasma kdeglobals wins over GTK's file")
        << QByteArray("KDE") << QByteArray("[KDE]\nAnimationDurationFactor=0.5\n")
        << QByteArray("[Settings]\ngtk-enable-animations=0\n") << AccessibilityOptions{false, false};
    // The reverse of the row above: kdeglobals alone would give true, so false can only come from
    // GTK's 1.
    QTest::newRow("elsewhere GTK's file wins over kdeglobals")
        << QByteArray("XFCE") << QByteArray("[KDE]\nAnimationDurationFactor=0\n")
        << QByteArray("[Settings]\ngtk-enable-animations=1\n") << AccessibilityOptions{false, false};
}

void TestDesktopPreferences::configFiles() {
    QFETCH(QByteArray, desktop);
    QFETCH(QByteArray, kdeglobals);
    QFETCH(QByteArray, gtk3);
    QFETCH(AccessibilityOptions, expected);

    // Both the user's and the system-wide configuration folders are redirected for each row, so
    // neither the machine's settings nor an earlier row's files take part.
    const QString config = test::freshTestFolder(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    qputenv("XDG_CONFIG_DIRS", test::freshTestFolder(QStringLiteral("system-config")).toUtf8());
    qputenv("XDG_CURRENT_DESKTOP", desktop);
    // An empty column means that the file does not exist at all, which is a different case from an
    // empty file.
    if (!kdeglobals.isEmpty())
        QVERIFY(test::writeTestFile(config + QStringLiteral("/kdeglobals"), kdeglobals));
    if (!gtk3.isEmpty())
        QVERIFY(test::writeTestFile(config + QStringLiteral("/gtk-3.0/settings.ini"), gtk3));

    // The object is created only after the variables and files are in place, and anew for each
    // row, so it cannot carry over an earlier reading.
    QCOMPARE(LinuxDesktopPreferences().accessibilityOptions(), expected);
}

void TestDesktopPreferences::foreignValuesAreLoggedAndIgnored() {
    test::LogCapture log;
    // An unset hint is expected rather than false: "fast" says nothing about motion, whereas false
    // would count as a stated preference.
    QCOMPARE(hintsFromKdeGlobals(QStringLiteral("[KDE]\nAnimationDurationFactor=fast\n")).reduceMotion,
             std::nullopt);
    QCOMPARE(hintsFromGtkSettings(QStringLiteral("[Settings]\ngtk-enable-animations=maybe\n")).reduceMotion,
             std::nullopt);
    // Comparing the whole list also fixes the number and order of messages: one for each bad
    // value, kdeglobals first.
    QCOMPARE(log.lines(),
             QStringList(
                 {QStringLiteral(
                      "[DesktopPreferences] kdeglobals 的 AnimationDurationFactor=fast 无法识别，已忽略"),
                  QStringLiteral(
                      "[DesktopPreferences] settings.ini 的 gtk-enable-animations=maybe 无法识别，已忽略")}));
}

QTEST_GUILESS_MAIN(TestDesktopPreferences)
#include "TestDesktopPreferences.moc"
