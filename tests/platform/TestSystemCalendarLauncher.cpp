/*
 * Lays out a throwaway home folder, points the XDG variables at it and checks which desktop entry
 * the launcher starts as the system calendar. The installed entries share one small script that
 * writes its arguments to a marker file, and each passes its own id, so the marker tells which
 * entry was chosen. Two tests go straight to DesktopEntry, for splitting Exec lines and for
 * judging ids, and start nothing.
 */
#include "LogCapture.h"
#include "TestData.h"
#include "platform/SystemCalendarLauncher.h"
#include "platform/linux/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tembrel;

namespace {} // namespace

// Desktops as a test home lays them out: user and system folders of configuration and data,
// and a fake calendar program that writes its arguments into a file when it runs.
class TestSystemCalendarLauncher : public QObject {
    Q_OBJECT

    QString m_root;
    QString m_userApps;
    QString m_systemApps;
    QString m_program;
    QString m_marker;

    // The closing action group has an Exec of its own, so a parser that ignores group borders
    // would pick up "wrong". Text in `extra` lands before that group and so belongs to the main
    // one; it must end with a newline.
    QByteArray entry(const QString& name, const QByteArray& exec, const QByteArray& extra = {}) const {
        return "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + exec + "\n" + extra +
               "[Desktop Action New]\nExec=wrong\n";
    }
    // The quotes are needed because the program's path holds a space. For a.desktop the script
    // gets a.desktop as its only argument, since %U stands for files and none are given. A failed
    // write marks the test as failed but returns only from this helper, not from the test.
    void installApp(const QString& folder, const QString& id, const QByteArray& extra = {}) {
        QVERIFY(test::writeTestFile(
            folder + u'/' + id, entry(id, '"' + m_program.toUtf8() + "\" " + id.toUtf8() + " %U", extra)));
    }
    // A missing marker reads as an empty string, so a caller can poll until the script has run.
    // Trimming removes the newline that echo adds.
    QString launchedArguments() const {
        QFile file(m_marker);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so no installed entry or
    // marker carries over.
    void init() {
        m_root = test::freshTestFolder(QStringLiteral("desktop"));
        qputenv("XDG_CONFIG_HOME", (m_root + "/config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", (m_root + "/etc/xdg").toUtf8());
        qputenv("XDG_DATA_HOME", (m_root + "/data").toUtf8());
        qputenv("XDG_DATA_DIRS", (m_root + "/usr/share").toUtf8());
        // A desktop named here may bring a MIME list of its own that goes before the common one,
        // so the session running the tests must not show through.
        qunsetenv("XDG_CURRENT_DESKTOP");
        m_userApps = m_root + "/data/applications";
        m_systemApps = m_root + "/usr/share/applications";
        m_marker = m_root + "/launched";
        m_program = m_root + "/bin/fake calendar";
        QVERIFY(test::writeTestFile(m_program, "#!/bin/sh\necho \"$@\" > '" + m_marker.toUtf8() + "'\n"));
        QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void commandLine_data() {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("command");
        QTest::newRow("program only") << "gnome-calendar" << QStringList{"gnome-calendar"};
        // The file codes vanish as whole arguments; they leave no empty strings behind.
        QTest::newRow("file codes dropped")
            << "thunderbird %u -calendar %F" << QStringList{"thunderbird", "-calendar"};
        QTest::newRow("quoted program")
            << "\"/opt/My Cal/cal\" --new" << QStringList{"/opt/My Cal/cal", "--new"};
        QTest::newRow("escapes in quotes")
            << "sh -c \"echo \\\"\\$HOME\\\" \\\\ `x`\"" << QStringList{"sh", "-c", "echo \"$HOME\" \\ `x`"};
        // %c is replaced inside its word, %i grows into two arguments, --icon and the name, and %%
        // gives a single percent sign.
        QTest::newRow("name, icon, file, percent")
            << "cal --title=%c %i %k 100%%"
            << QStringList{"cal", "--title=日历", "--icon", "cal-icon", "/apps/cal.desktop", "100%"};
        QTest::newRow("blanks") << "  cal   --x  " << QStringList{"cal", "--x"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void commandLine() {
        QFETCH(QString, exec);
        QFETCH(QStringList, command);
        QCOMPARE(DesktopEntry::commandLine(exec, QStringLiteral("日历"), QStringLiteral("cal-icon"),
                                           QStringLiteral("/apps/cal.desktop")),
                 command);
    }

    // An id names a file directly inside an applications folder, so a slash or a leading dot rules
    // it out, and so does a missing .desktop ending.
    void idsAreFileNamesOnly() {
        QVERIFY(DesktopEntry::isValidId(QStringLiteral("org.gnome.Calendar.desktop")));
        QVERIFY(!DesktopEntry::isValidId(QStringLiteral("../../evil.desktop")));
        QVERIFY(!DesktopEntry::isValidId(QStringLiteral("sub/evil.desktop")));
        QVERIFY(!DesktopEntry::isValidId(QStringLiteral(".hidden.desktop")));
        QVERIFY(!DesktopEntry::isValidId(QStringLiteral("calendar")));
    }

    void opensTheDefaultHandlerOfCalendarFiles() {
        installApp(m_systemApps, QStringLiteral("org.gnome.Calendar.desktop"));
        installApp(m_userApps, QStringLiteral("my-calendar.desktop"));
        // The first default is not installed, the second is; the user's list beats the system's.
        QVERIFY(test::writeTestFile(m_root + "/etc/xdg/mimeapps.list",
                                    "[Default Applications]\ntext/calendar=org.gnome.Calendar.desktop\n"));
        // Two decoys surround the wanted line: the same key in another group, and another type in
        // the right group. The default list is tried from left to right, so gone.desktop is passed
        // over and my-calendar.desktop is started.
        QVERIFY(test::writeTestFile(m_root + "/config/mimeapps.list",
                                    "[Added Associations]\ntext/calendar=other.desktop\n"
                                    "[Default Applications]\ntext/html=web.desktop\n"
                                    "text/calendar=gone.desktop;my-calendar.desktop;\n"));
        QVERIFY(SystemCalendarLauncher::open());
        // The script runs as a separate process and may finish after open() has returned, hence
        // the polling.
        QTRY_COMPARE(launchedArguments(), QStringLiteral("my-calendar.desktop"));
    }

    void fallsBackToAWellKnownCalendar() {
        installApp(m_systemApps, QStringLiteral("thunderbird.desktop"));
        installApp(m_systemApps, QStringLiteral("org.kde.korganizer.desktop"));
        // Hidden, and missing its TryExec program: neither can be started.
        installApp(m_userApps, QStringLiteral("org.gnome.Calendar.desktop"), "Hidden=true\n");
        installApp(m_systemApps, QStringLiteral("org.kde.merkuro.calendar.desktop"),
                   "TryExec=/nonexistent/merkuro\n");
        // Seen from the user's applications folder this path leads to the installed
        // thunderbird.desktop. Since it is no valid id it is ignored, and the fixed list decides:
        // GNOME is hidden, Merkuro lacks its program, and KOrganizer comes before Thunderbird.
        QVERIFY(test::writeTestFile(
            m_root + "/config/mimeapps.list",
            "[Default Applications]\ntext/calendar=../../usr/share/applications/thunderbird.desktop\n"));
        QVERIFY(SystemCalendarLauncher::open());
        QTRY_COMPARE(launchedArguments(), QStringLiteral("org.kde.korganizer.desktop"));
    }

    void findsNoCalendar() {
        test::LogCapture log;
        // Without a TryExec line the entry looks usable, so the failure shows only when its
        // program is started.
        QVERIFY(test::writeTestFile(m_systemApps + "/org.gnome.Evolution.desktop",
                                    entry("Evolution", "/nonexistent/evolution")));
        QVERIFY(!SystemCalendarLauncher::open());
        QVERIFY(log.contains(QStringLiteral("[SystemCalendarLauncher] 无法启动 ") + m_systemApps +
                             "/org.gnome.Evolution.desktop"));
        QVERIFY(log.contains(QStringLiteral(
            "[SystemCalendarLauncher] 找不到系统日历：text/calendar, org.gnome.Calendar.desktop, "
            "org.kde.merkuro.calendar.desktop, org.kde.korganizer.desktop, org.gnome.Evolution.desktop, "
            "net.thunderbird.Thunderbird.desktop, thunderbird.desktop")));
        // One line for the entry that failed to start and one for the whole search; candidates
        // that are not installed get no line of their own.
        QCOMPARE(log.lines().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSystemCalendarLauncher)
#include "TestSystemCalendarLauncher.moc"
