/*
 * Runs the legacy-settings migration on INI files and compares whole file contents before and
 * after. Each table row gives both stores' starting values, the expected number of copied keys and
 * the resulting current store; migrate() writes the two files, migrates in an inner scope, then
 * reads them again from disk. The last test takes the path through AppSettings and the user's
 * configuration folder, and calls the migration twice to show that the second call copies nothing.
 * Values pass between steps through files, so each store has to be closed before the next one
 * reads.
 */
#include "TestData.h"
#include "preferences/AppSettings.h"
#include "preferences/LegacyDefaultsMigration.h"

#include <QStandardPaths>
#include <QTest>

using namespace tembrel;

namespace {

using Values = QVariantMap;

const QStringList settingKeys{"menuBarDateFormat", "menuBarShowWeekday", "menuBarStyle",    "themeMode",
                              "isPinned",          "showLunarInGrid",    "autoShowAtLaunch"};

// The counter gives each call a folder of its own, so the first row works on
// migration-1/legacy.conf and migration-2/current.conf and cannot meet another row's data.
QString freshFile(const QString& name) {
    static int serial = 0;
    return test::freshTestFolder(QStringLiteral("migration-%1").arg(++serial)) + u'/' + name;
}

// The store is flushed to disk by its destructor on return. Keys already in the file stay, so
// writing to an existing path merges rather than replaces.
void write(const QString& path, const Values& values) {
    QSettings store(path, QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        store.setValue(it.key(), it.value());
}

// What a fresh store on the file reads (INI hands every value back as a string).
Values read(const QString& path) {
    const QSettings store(path, QSettings::IniFormat);
    Values values;
    for (const QString& key : store.allKeys())
        values[key] = store.value(key).toString();
    return values;
}

} // namespace

class TestLegacyDefaultsMigration : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void migrate_data() {
        QTest::addColumn<Values>("legacy");
        QTest::addColumn<Values>("current");
        QTest::addColumn<int>("copied");
        QTest::addColumn<Values>("after");
        // themeMode is missing from the current store and gets copied; isPinned is there, even
        // though false, and stays. That makes one copy, plus the flag.
        QTest::newRow("the current value wins")
            << Values{{"themeMode", "深色"}, {"isPinned", true}} << Values{{"isPinned", false}} << 1
            << Values{{"themeMode", "深色"}, {"isPinned", "false"}, {"didMigrateFromLegacySuite", "true"}};
        QTest::newRow("the flag's presence counts, not its value")
            << Values{{"themeMode", "深色"}} << Values{{"didMigrateFromLegacySuite", false}} << 0
            << Values{{"didMigrateFromLegacySuite", "false"}};
        QTest::newRow("only the seven settings move")
            << Values{{"updateLastCheckDate", "2026-09-01T08:00:00Z"},
                      {"updateDismissedVersion", "1.2"},
                      {"didLaunchBefore", true},
                      {"menuBarShowWeekday", true}}
            << Values{} << 1 << Values{{"menuBarShowWeekday", "true"}, {"didMigrateFromLegacySuite", "true"}};
        // Zero copies here still end with the flag written, unlike the row above where the flag
        // stopped the migration.
        QTest::newRow("nothing to copy still sets the flag")
            << Values{} << Values{{"menuBarStyle", "filled"}} << 0
            << Values{{"menuBarStyle", "filled"}, {"didMigrateFromLegacySuite", "true"}};
        Values all;
        for (const QString& key : settingKeys)
            all[key] = key == u"themeMode" ? QStringLiteral("跟随系统") : QStringLiteral("x");
        // The flag is added to the expectation apart from the settings and is not counted: eight
        // keys afterwards, seven copied.
        Values allAfter = all;
        allAfter["didMigrateFromLegacySuite"] = "true";
        QTest::newRow("every setting, value unchanged") << all << Values{} << 7 << allAfter;
    }
    void migrate() {
        QFETCH(Values, legacy);
        QFETCH(Values, current);
        QFETCH(int, copied);
        QFETCH(Values, after);
        const QString legacyPath = freshFile("legacy.conf");
        const QString currentPath = freshFile("current.conf");
        write(legacyPath, legacy);
        write(currentPath, current);
        // Read back from the file instead of reusing the row, because a bool true in the row comes
        // back as the string "true".
        const Values legacyBefore = read(legacyPath);
        {
            // The block closes both stores, which writes currentStore to disk before the
            // comparisons below open the files again.
            const QSettings legacyStore(legacyPath, QSettings::IniFormat);
            QSettings currentStore(currentPath, QSettings::IniFormat);
            QCOMPARE(LegacyDefaultsMigration::migrate(legacyStore, currentStore, settingKeys), copied);
        }
        QCOMPARE(read(currentPath), after);
        QCOMPARE(read(legacyPath), legacyBefore);
    }

    // Through the real stores under the user's configuration folder.
    void migratesOncePerUser() {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString legacyPath = config + QStringLiteral("/com.pondrix.macos.conf");
        const QString currentPath = config + QStringLiteral("/tembrel/tembrel.conf");
        // Left by an earlier run of this test.
        QFile::remove(currentPath);
        // Needed because write() merges: the "filled" style written at the end of an earlier run
        // would otherwise be copied by the first migration and fail the last comparison.
        QFile::remove(legacyPath);
        write(legacyPath, {{"themeMode", "深色"}, {"menuBarDateFormat", "dash"}});

        AppSettings::migrateLegacyDefaultsIfNeeded();
        const AppSettings migrated(AppSettings::openStandardStore());
        QCOMPARE(migrated.themeMode(), AppThemeMode(AppThemeMode::dark));
        QCOMPARE(migrated.dateFormat(), MenuBarDateFormat(MenuBarDateFormat::dash));
        QVERIFY(QFile::exists(currentPath));

        // A later change of the legacy suite is never copied.
        write(legacyPath, {{"menuBarStyle", "filled"}});
        AppSettings::migrateLegacyDefaultsIfNeeded();
        // The first migration found no menuBarStyle to copy, so plain is what a store without that
        // key yields; filled would mean the second call had copied.
        QCOMPARE(AppSettings(AppSettings::openStandardStore()).menuBarStyle(),
                 MenuBarStyle(MenuBarStyle::plain));
    }
};

QTEST_GUILESS_MAIN(TestLegacyDefaultsMigration)
#include "TestLegacyDefaultsMigration.moc"
