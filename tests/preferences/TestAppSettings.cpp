/*
 * Checks that the settings load from an INI file, fall back to defaults, are saved and announced
 * on assignment, and report a file that cannot be saved. Most tests write a file, open it through
 * QSettings, hand that to AppSettings and compare a snapshot of all seven settings, so a change
 * that leaks into another setting is noticed too. A further QSettings on the same path then shows
 * what was stored. The last tests cover the menu bar text and the value types.
 */
#include "LogCapture.h"
#include "TestData.h"
#include "preferences/AppNotifications.h"
#include "preferences/AppSettings.h"
#include "update/UpdateDefaults.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <unistd.h>

using namespace tembrel;

namespace {

// Each setting as text: enumerations by raw value, flags as true/false.
QMap<QString, QString> snapshot(const AppSettings& settings) {
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return {
        {"dateFormat", settings.dateFormat().rawValue()},
        {"showWeekday", flag(settings.showWeekday())},
        {"menuBarStyle", settings.menuBarStyle().rawValue()},
        {"themeMode", settings.themeMode().rawValue()},
        {"isPinned", flag(settings.isPinned())},
        {"showLunarInGrid", flag(settings.showLunarInGrid())},
        {"autoShowAtLaunch", flag(settings.autoShowAtLaunch())},
    };
}

// Keyed by property name, which is not always the key in the file: dateFormat is stored as
// menuBarDateFormat. Tests copy this map and change single entries to form what they expect.
const QMap<QString, QString> defaults{
    {"dateFormat", "monthDay"},   {"showWeekday", "false"}, {"menuBarStyle", "plain"},
    {"themeMode", "浅色"},        {"isPinned", "false"},    {"showLunarInGrid", "true"},
    {"autoShowAtLaunch", "true"},
};

// A settings file with the given INI text, as a user or an older build left it.
// Every file gets a folder of its own: QSettings caches files by path within a process.
QString settingsFile(const QByteArray& ini) {
    // Counts on through all tests and data rows of the process, giving settings-1, settings-2 and
    // so on.
    static int serial = 0;
    const QString folder = test::freshTestFolder(QStringLiteral("settings-%1").arg(++serial));
    const QString path = folder + QStringLiteral("/tembrel.conf");
    QFile file(path);
    // A partial write counts as a failure too. QVERIFY can't be used in a function that returns a
    // value, so the run is aborted instead.
    if (!file.open(QIODevice::WriteOnly) || file.write(ini) != ini.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The settings window names the file from the home folder on.
QString shownPath(const QString& path) {
    // With the home folder /home/a, /home/a/x becomes ~/x. The slash in the comparison keeps
    // /home/ab/x from matching.
    return path.startsWith(QDir::homePath() + "/") ? "~" + path.mid(QDir::homePath().size()) : path;
}

// Each call gives a new object, and AppSettings takes over the one it is handed. Objects on the
// same path share their data within the process, so a second one sees changes at once.
std::unique_ptr<QSettings> openFile(const QString& path) {
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

} // namespace

class TestAppSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyStoreLoadsDefaultsAndWritesNothing() {
        const QString path = settingsFile("");
        const AppSettings settings(openFile(path));
        QCOMPARE(snapshot(settings), defaults);
        // Defaults are not written on loading; a key appears only once its setting is assigned.
        QVERIFY(openFile(path)->allKeys().isEmpty());
    }

    // Each row puts one key into the file and names the one property to check. Where the value is
    // not recognised, the expected text is that property's default.
    void loadingRules_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("expected");
        QTest::newRow("format") << QByteArray("menuBarDateFormat=yearMonthDay") << "dateFormat"
                                << "yearMonthDay";
        QTest::newRow("format, wrong case") << QByteArray("menuBarDateFormat=YearMonthDay") << "dateFormat"
                                            << "monthDay";
        // QSettings reads an unquoted comma as a list separator, so the value arrives as a list of
        // two strings and not as text. Neither part is used.
        QTest::newRow("format, a list") << QByteArray("menuBarDateFormat=dash, slash") << "dateFormat"
                                        << "monthDay";
        // The escaped bytes are the UTF-8 form of the expected text.
        QTest::newRow("theme in Chinese") << QByteArray("themeMode=\xE6\xB7\xB1\xE8\x89\xB2") << "themeMode"
                                          << "深色";
        // The raw values of the theme are the Chinese words, so the English name is foreign and
        // the default stays.
        QTest::newRow("theme in English") << QByteArray("themeMode=dark") << "themeMode"
                                          << "浅色";
        QTest::newRow("style") << QByteArray("menuBarStyle=outlined") << "menuBarStyle"
                               << "outlined";
        QTest::newRow("style, foreign") << QByteArray("menuBarStyle=42") << "menuBarStyle"
                                        << "plain";
        QTest::newRow("weekday on") << QByteArray("menuBarShowWeekday=true") << "showWeekday"
                                    << "true";
        // Flags are accepted as numbers too, not only as the words true and false.
        QTest::newRow("weekday as number") << QByteArray("menuBarShowWeekday=1") << "showWeekday"
                                           << "true";
        QTest::newRow("pinned") << QByteArray("isPinned=true") << "isPinned"
                                << "true";
        QTest::newRow("lunar off") << QByteArray("showLunarInGrid=false") << "showLunarInGrid"
                                   << "false";
        // A word that is neither true nor false leaves the default, which is on for this setting.
        QTest::newRow("lunar, not a flag") << QByteArray("showLunarInGrid=maybe") << "showLunarInGrid"
                                           << "true";
        QTest::newRow("auto show off") << QByteArray("autoShowAtLaunch=false") << "autoShowAtLaunch"
                                       << "false";
        QTest::newRow("auto show, empty") << QByteArray("autoShowAtLaunch=") << "autoShowAtLaunch"
                                          << "true";
    }
    void loadingRules() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, property);
        QFETCH(QString, expected);
        // QSettings keeps keys without a group under [General], which is where AppSettings looks
        // for them.
        const QString path = settingsFile("[General]\n" + ini + "\n");
        const AppSettings settings(openFile(path));
        // Only one entry differs from the defaults, so the comparison also shows that the other
        // six settings are untouched.
        auto expectedSnapshot = defaults;
        expectedSnapshot[property] = expected;
        QCOMPARE(snapshot(settings), expectedSnapshot);
        // An unrecognised value stays where it is until the setting is assigned.
        QCOMPARE(openFile(path)->allKeys().size(), 1);
    }

    void assignmentsSurviveARestart() {
        const QString path = settingsFile("");
        {
            // The inner block destroys the settings and their store before the file is opened
            // again, as quitting would. Every value assigned here differs from its default; one
            // left at its default would pass even if it had not been saved.
            AppSettings settings(openFile(path));
            settings.setDateFormat(MenuBarDateFormat::slash);
            settings.setShowWeekday(true);
            settings.setMenuBarStyle(MenuBarStyle::filled);
            settings.setThemeMode(AppThemeMode::dark);
            settings.setIsPinned(true);
            settings.setShowLunarInGrid(false);
            settings.setAutoShowAtLaunch(false);
        }
        const QMap<QString, QString> assigned{
            {"dateFormat", "slash"},       {"showWeekday", "true"}, {"menuBarStyle", "filled"},
            {"themeMode", "深色"},         {"isPinned", "true"},    {"showLunarInGrid", "false"},
            {"autoShowAtLaunch", "false"},
        };
        QCOMPARE(snapshot(AppSettings(openFile(path))), assigned);

        // The stored forms: raw-value strings, the theme in Chinese, booleans.
        const auto store = openFile(path);
        QCOMPARE(store->value("menuBarDateFormat"), QVariant("slash"));
        QCOMPARE(store->value("themeMode"), QVariant("深色"));
        // Compared as text because the value may come back as a boolean from shared memory or as a
        // string from the file; both read "false".
        QCOMPARE(store->value("showLunarInGrid").toString(), QStringLiteral("false"));
        // The update check keeps its date under a key of its own, which saving the settings must
        // not create.
        QVERIFY(!store->contains(UpdateKeys::lastCheckDate));
    }

    void everyAssignmentSavesAndPostsOnce_data() {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("key");
        // Only the first two properties have a key that differs from their name.
        for (const auto& [property, key] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"dateFormat", "menuBarDateFormat"},
                 {"showWeekday", "menuBarShowWeekday"},
                 {"menuBarStyle", "menuBarStyle"},
                 {"themeMode", "themeMode"},
                 {"isPinned", "isPinned"},
                 {"showLunarInGrid", "showLunarInGrid"},
                 {"autoShowAtLaunch", "autoShowAtLaunch"},
             }) {
            QTest::newRow(property) << property << key;
        }
    }
    void everyAssignmentSavesAndPostsOnce() {
        QFETCH(QString, property);
        QFETCH(QString, key);
        const QString path = settingsFile("");
        AppSettings settings(openFile(path));
        const QByteArray name = property.toLatin1();
        // Finding the property by name gives access to its change signal, so one test body serves
        // all seven. An unknown name gives -1, which has to be caught before the index is used.
        const int index = settings.metaObject()->indexOfProperty(name);
        QVERIFY(index >= 0);
        QSignalSpy changed(&settings, settings.metaObject()->property(index).notifySignal());
        // This object is shared by the whole process, so the spy is created only now and counts
        // nothing from earlier tests.
        QSignalSpy posted(&AppNotifications::shared(), &AppNotifications::menuBarSettingsDidChange);

        // Assigning the value it already has still writes the key and posts.
        QVERIFY(settings.setProperty(name, settings.property(name)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(posted.count(), 1);
        QVERIFY(openFile(path)->contains(key));
        // The write and the signals must leave the values themselves as they were.
        QCOMPARE(snapshot(settings), defaults);
    }

    // Changes that will be lost are said once, at start, and still apply while tembrel runs.
    void aStoreThatCannotSaveSaysSoAtStart_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("notice");
        // The reason is the log's English wording; the notice is what the user reads, with %1
        // replaced by the shortened path.
        QTest::newRow("a folder in place of the file") << "folder"
                                                       << "is a folder"
                                                       << "设置无法保存：%1 是文件夹";
        QTest::newRow("read-only file") << "read-only"
                                        << "cannot be written"
                                        << "设置无法保存：无法写入 %1";
        QTest::newRow("unreadable file") << "unreadable"
                                         << "cannot be read"
                                         << "设置无法保存：无法读取 %1";
    }
    void aStoreThatCannotSaveSaysSoAtStart() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFETCH(QString, notice);
        // The folder case needs no permissions to fail, so it is tested for root as well.
        if (kind != "folder" && ::geteuid() == 0)
            QSKIP("root reads and writes files whatever their mode");
        // The weekday is on here but off by default, so its value later tells whether the file was
        // read.
        QString path = settingsFile("[General]\nmenuBarShowWeekday=true\n");
        if (kind == "folder") {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
        } else {
            // Read-only leaves the owner the right to read; the other kind takes away every
            // permission.
            QVERIFY(
                QFile::setPermissions(path, kind == "read-only" ? QFile::ReadOwner : QFile::Permissions()));
        }
        // The capture must exist before the settings, because the message is logged while they are
        // constructed.
        test::LogCapture log;
        AppSettings settings(openFile(path));
        QVERIFY(!settings.canSave());
        QCOMPARE(settings.cannotSaveNotice(), notice.arg(shownPath(path)));
        // The log names the full path, while the notice shows the one starting at the home folder.
        QCOMPARE(log.lines(), QStringList{"[AppSettings] " + path + " " + reason +
                                          ": changes last only until tembrel quits"});
        // Only the read-only file could still be loaded; the other two kinds fall back to the
        // default, off.
        QCOMPARE(settings.showWeekday(), kind == "read-only");

        QSignalSpy canSave(&settings, &AppSettings::canSaveChanged);
        // The change applies in memory, but saving was already known to be impossible, so neither
        // a second log line nor a signal follows.
        settings.setMenuBarStyle(MenuBarStyle::filled);
        QCOMPARE(settings.menuBarStyle(), MenuBarStyle(MenuBarStyle::filled));
        QCOMPARE(log.lines().size(), 1);
        QCOMPARE(canSave.count(), 0);
    }

    void aSaveThatFailsLaterIsReportedOnce() {
        const QString path = settingsFile("");
        AppSettings settings(openFile(path));
        QVERIFY(settings.canSave());
        QCOMPARE(settings.cannotSaveNotice(), QString());
        // The file is swapped for a folder beneath the living settings, so the store was fine at
        // the start and fails on the next save.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        test::LogCapture log;
        QSignalSpy canSave(&settings, &AppSettings::canSaveChanged);
        // Both assignments fail to save, but only the first changes canSave from true to false,
        // and the signal and the log line belong to that change.
        settings.setIsPinned(true);
        settings.setIsPinned(false);
        QCOMPARE(canSave.count(), 1);
        QVERIFY(!settings.canSave());
        QCOMPARE(log.lines(), QStringList{"[AppSettings] " + path +
                                          " is a folder: changes last only until tembrel quits"});
    }

    void menuBarTextAddsTheWeekday_data() {
        // The format travels as a plain integer, which Qt Test can store without registering the
        // enumeration; the test casts it back.
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("weekday");
        QTest::addColumn<QString>("expected");
        QTest::newRow("yearMonthDay with weekday")
            << int(MenuBarDateFormat::yearMonthDay) << true << "2026年9月8日 周二";
        QTest::newRow("ddmmyyyy without") << int(MenuBarDateFormat::ddmmyyyy) << false << "08/09/2026";
        // The weekday stays Chinese whatever language the date format uses.
        QTest::newRow("English format, Chinese weekday")
            << int(MenuBarDateFormat::sep8) << true << "Sep 8 周二";
    }
    void menuBarTextAddsTheWeekday() {
        QFETCH(int, format);
        QFETCH(bool, weekday);
        QFETCH(QString, expected);
        AppSettings settings(openFile(settingsFile("")));
        settings.setDateFormat(MenuBarDateFormat::Value(format));
        settings.setShowWeekday(weekday);
        // Fifteen hours past midnight is still the same day, so a time in the afternoon must not
        // shift the date. 8 September 2026 is a Tuesday, and the numeric format puts the day
        // first: 08/09/2026.
        QCOMPARE(settings.menuBarText(Date::from(2026, 9, 8).addingSeconds(15 * 3600)), expected);
    }

    void valueTypes() {
        QCOMPARE(MenuBarStyle::fromRawValue(u"plain")->drawsChip(), false);
        QCOMPARE(MenuBarStyle::fromRawValue(u"filled")->drawsChip(), true);
        QCOMPARE(MenuBarStyle::fromRawValue(u"outlined")->drawsChip(), true);
        // Raw values must match exactly: another case, an English name or a leading space gives no
        // value at all.
        QVERIFY(!MenuBarStyle::fromRawValue(u"Filled"));
        QVERIFY(!AppThemeMode::fromRawValue(u"dark"));
        QVERIFY(!AppThemeMode::fromRawValue(u" 深色"));
        QCOMPARE(AppThemeMode::fromRawValue(u"跟随系统"), AppThemeMode(AppThemeMode::system));
        // Dark and light resolve to themselves; only the system mode depends on the surroundings.
        QCOMPARE(AppThemeMode(AppThemeMode::dark).resolvedColorScheme(), ColorScheme::dark);
        QCOMPARE(AppThemeMode(AppThemeMode::light).resolvedColorScheme(), ColorScheme::light);
        // No application object here: the system theme resolves to light.
        QCOMPARE(AppThemeMode(AppThemeMode::system).resolvedColorScheme(), ColorScheme::light);
    }
};

// Creates a core application without a GUI, which is enough for QSettings and signal spies. The
// check of the system theme in valueTypes counts on this.
QTEST_GUILESS_MAIN(TestAppSettings)
#include "TestAppSettings.moc"
