/*
 * Checks the desktop file that starts the application at login: its default place, its content,
 * its removal, and how the switches that desktops write into it are read. The file is the only
 * record of the setting, so the tests read it back or plant one of their own and ask isEnabled().
 */
#include "LogCapture.h"
#include "TestData.h"
#include "platform/linux/XdgAutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tembrel;

namespace {

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestXdgAutostartEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The variable is not set here; both sides use the value the test run was started with.
    void defaultPathFollowsXdgConfigHome() {
        QCOMPARE(XdgAutostartEntry::defaultFilePath(),
                 qEnvironmentVariable("XDG_CONFIG_HOME") +
                     QStringLiteral("/autostart/com.tembrel.Tembrel.desktop"));
    }

    void enableWritesDisableRemoves() {
        // The folder "sub" does not exist yet, so enabling has to create it.
        const QString path =
            test::freshTestFolder(QStringLiteral("autostart")) + QStringLiteral("/sub/t.desktop");
        XdgAutostartEntry entry(path, QStringLiteral("/opt/my apps/tembrel"));
        QVERIFY(!entry.isEnabled());
        QVERIFY(entry.setEnabled(true));
        QVERIFY(entry.isEnabled());
        const QString text = readAll(path);
        QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
        QVERIFY(text.contains(QStringLiteral("Exec=\"/opt/my apps/tembrel\"\n")));
        QVERIFY(text.contains(QStringLiteral("X-KDE-autostart-after=panel")));
        QVERIFY(text.contains(QStringLiteral("X-LXQt-Need-Tray=true")));
        // The program path is empty here, so the answer depends on the file and not on whether its
        // Exec line matches.
        QVERIFY(XdgAutostartEntry(path, QString()).isEnabled()); // a fresh reader sees it
        QVERIFY(entry.setEnabled(false));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!entry.isEnabled());
        QVERIFY(entry.setEnabled(false)); // nothing to remove is fine
    }

    void execQuotesShellCharacters() {
        const QString path = test::freshTestFolder(QStringLiteral("quoting")) + QStringLiteral("/t.desktop");
        // Two layers of escaping apply. Quoting puts a backslash before the quote, dollar,
        // backtick and backslash; the rules for string values then double every backslash. So $ is
        // written as \\$ and a single backslash as four. The percent sign is doubled because it
        // would otherwise start a field code.
        QVERIFY(XdgAutostartEntry(path, QStringLiteral("/tmp/a\"b$c`d\\e%f")).setEnabled(true));
        QVERIFY2(readAll(path).contains(QStringLiteral("Exec=\"/tmp/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e%%f\"\n")),
                 qPrintable(readAll(path)));
    }

    void desktopsSwitchingItOffAreHonoured_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nType=Application\nHidden=true\n") << false;
        QTest::newRow("gnome switch off")
            << QByteArray("[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n") << false;
        // Only keys of the main group count, so this Hidden belongs to the action and the entry
        // stays enabled.
        QTest::newRow("hidden in another group")
            << QByteArray("[Desktop Entry]\nExec=x\n[Desktop Action a]\nHidden=true\n") << true;
        QTest::newRow("plain") << QByteArray("[Desktop Entry]\nExec=tembrel\n") << true;
    }
    void desktopsSwitchingItOffAreHonoured() {
        QFETCH(QByteArray, text);
        const QString path = test::freshTestFolder(QStringLiteral("foreign")) + QStringLiteral("/t.desktop");
        QVERIFY(test::writeTestFile(path, text));
        XdgAutostartEntry entry(path, QStringLiteral("/usr/bin/tembrel"));
        QTEST(entry.isEnabled(), "enabled");
        // Enabling must win over any switch the file held before, so every row ends enabled.
        QVERIFY(entry.setEnabled(true));
        QVERIFY(entry.isEnabled());
    }

    void unwritablePlaceIsReported() {
        test::LogCapture log;
        const QString folder = test::freshTestFolder(QStringLiteral("blocked"));
        // A plain file stands where the parent folder would have to be. Unlike removed
        // permissions, this stops the write for root as well.
        QVERIFY(test::writeTestFile(folder + QStringLiteral("/file"), "not a folder"));
        XdgAutostartEntry entry(folder + QStringLiteral("/file/t.desktop"),
                                QStringLiteral("/usr/bin/tembrel"));
        QVERIFY(!entry.setEnabled(true));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith(QStringLiteral("[LoginItem] ")));
    }
};

QTEST_GUILESS_MAIN(TestXdgAutostartEntry)
#include "TestXdgAutostartEntry.moc"
