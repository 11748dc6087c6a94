#include "FakeCompositor.h"
#include "FakeStatusNotifierWatcher.h"
#include "VirtualDisplayTest.h"
#include "platform/TrayPresentation.h"
#include "shell/StatusItem.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/prctl.h>

using namespace tembrel;

namespace {

// The fake tray host in a process of its own, running under the program name of the host it
// plays; tembrel tells hosts apart by that name.
class HostProcess {
public:
    explicit HostProcess(const QString& program) {
        const QString link = m_folder.filePath(program);
        QFile::link(QStringLiteral(TEMBREL_FAKE_TRAY_HOST), link);
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start(link, {});
    }
    // Gone once its watcher has left the bus too, so that the next item meets no stale host.
    ~HostProcess() {
        m_process.kill();
        m_process.waitForFinished();
        QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.kde.StatusNotifierWatcher")));
    }
    bool isReady() { return m_process.waitForReadyRead(10000) && m_process.readLine().trimmed() == "ready"; }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
};

} // namespace

// The tray item on an X display and a session bus of its own: our StatusNotifierItem (with the
// text as its label) while a watcher accepts it, Qt's tray icon otherwise, never both; and what
// the tray shows of it, published for the settings window.
class TestStatusItemHosts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneItemAtATime() {
        StatusItem item;
        item.setContent(
            {.text = QStringLiteral("2026/12/30 周三"), .style = MenuBarStyle::outlined, .dayOfMonth = 30});
        item.show();
        QTest::qWait(200);
        QVERIFY(item.trayIcon().isVisible());

        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher"));
        test::FakeStatusNotifierWatcher watcher;
        QVERIFY(watcher.publish(bus));
        QTRY_COMPARE(watcher.registered.size(), 1);
        QTRY_VERIFY(!item.trayIcon().isVisible());
        QCOMPARE(
            test::statusItemProperty(bus, watcher.registered.constFirst(), QStringLiteral("XAyatanaLabel"))
                .toString(),
            QStringLiteral("2026/12/30 周三"));
        QCOMPARE(item.trayIcon().toolTip(), QStringLiteral("2026/12/30 周三"));

        // The host goes away: Qt's item comes back.
        QVERIFY(bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        QTRY_VERIFY(item.trayIcon().isVisible());
    }

    void whatTheTrayShowsIsPublished_data() {
        QTest::addColumn<bool>("xembedTray");
        QTest::addColumn<QString>("host");
        QTest::addColumn<TrayDisplay>("display");
        // Each row starts from the answer the one before left.
        QTest::newRow("XEmbed tray") << true << QString() << TrayDisplay::iconOnly;
        QTest::newRow("label host") << false << QStringLiteral("gnome-shell") << TrayDisplay::iconAndLabel;
        QTest::newRow("icon-only host") << false << QStringLiteral("plasmashell") << TrayDisplay::iconOnly;
        QTest::newRow("no tray at all") << false << QString() << TrayDisplay::unknown;
    }

    void whatTheTrayShowsIsPublished() {
        QFETCH(bool, xembedTray);
        QFETCH(QString, host);
        QFETCH(TrayDisplay, display);
        test::FakeCompositor tray(qgetenv("DISPLAY"));
        tray.ownSelection("_NET_SYSTEM_TRAY_S0", xembedTray);
        std::unique_ptr<HostProcess> hostProcess;
        if (!host.isEmpty()) {
            hostProcess = std::make_unique<HostProcess>(host);
            QVERIFY(hostProcess->isReady());
        }
        // Qt hears of the last row's tray going away a moment later.
        if (!xembedTray && host.isEmpty())
            QTRY_VERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        StatusItem item;
        item.setContent({.text = QStringLiteral("9月8日"), .style = MenuBarStyle::plain, .dayOfMonth = 8});
        item.show();
        QTRY_COMPARE(TrayPresentation::shared().display(), display);
    }

    // Qt's item speaks D-Bus too where there is no XEmbed tray: shown while ours waits for the
    // host's answer, it would sit beside ours in the tray for a moment at every start.
    void aStartingItemNeverShowsQtsBesideIt() {
        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("early watcher"));
        test::FakeStatusNotifierWatcher watcher;
        QVERIFY(watcher.publish(bus));
        StatusItem item;
        item.show();
        QVERIFY(!item.trayIcon().isVisible());
        QTRY_COMPARE(watcher.registered.size(), 1);
        QTest::qWait(100);
        QVERIFY(!item.trayIcon().isVisible());
        QVERIFY(bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher")));
    }
};

int main(int argc, char** argv) {
    return test::runOnVirtualDisplay<TestStatusItemHosts>(argc, argv, "the tray item's hosts");
}

#include "TestStatusItemHosts.moc"
