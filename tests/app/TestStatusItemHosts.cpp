#include "PrivateBus.h"
#include "app/shell/StatusItem.h"
#include "design/Typography.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

// A stand-in for the desktop's StatusNotifierItem watcher: accepts every item.
class FakeWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")

public:
    QStringList registered;

public Q_SLOTS:
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& service) { registered << service; }
};

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

QString labelOf(QDBusConnection& bus, const QString& service) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("XAyatanaLabel");
    // Asynchronously, so that the item in this process can answer.
    QDBusPendingCallWatcher pending(bus.asyncCall(get));
    QSignalSpy finished(&pending, &QDBusPendingCallWatcher::finished);
    if (!pending.isFinished())
        finished.wait(5000);
    return pending.reply().arguments().value(0).value<QDBusVariant>().variant().toString();
}

} // namespace

// The tray item on a session bus of its own: our StatusNotifierItem (with the text as its
// label) while a watcher accepts it, Qt's tray icon otherwise, never both.
class TestStatusItemHosts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneItemAtATime() {
        StatusItem item;
        item.setContent({.text = QStringLiteral("2026/12/30 周三"),
                         .style = MenuBarStyle::outlined,
                         .font = appFont(13, FontWeight::medium),
                         .dayOfMonth = 30});
        item.show();
        QTest::qWait(200);
        QVERIFY(item.trayIcon().isVisible());

        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher"));
        FakeWatcher watcher;
        QVERIFY(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                   QDBusConnection::ExportScriptableSlots));
        QVERIFY(bus.registerService(watcherService));
        QTRY_COMPARE(watcher.registered.size(), 1);
        QTRY_VERIFY(!item.trayIcon().isVisible());
        QCOMPARE(labelOf(bus, watcher.registered.constFirst()), QStringLiteral("2026/12/30 周三"));
        QCOMPARE(item.trayIcon().toolTip(), QStringLiteral("2026/12/30 周三"));

        // The host goes away: Qt's item comes back.
        QVERIFY(bus.unregisterService(watcherService));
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
