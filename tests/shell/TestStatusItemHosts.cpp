#include "FakeStatusNotifierWatcher.h"
#include "PrivateBus.h"
#include "shell/StatusItem.h"

#include <QApplication>
#include <QDBusConnection>
#include <QTest>

using namespace tembrel;

// The tray item on a session bus of its own: our StatusNotifierItem (with the text as its
// label) while a watcher accepts it, Qt's tray icon otherwise, never both.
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
};

int main(int argc, char* argv[]) {
    // A private session bus, set before anything in the process connects to one.
    const test::PrivateBus bus("DBUS_SESSION_BUS_ADDRESS");
    QApplication application(argc, argv);
    TestStatusItemHosts test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestStatusItemHosts.moc"
