/*
 * Plays logind on a private bus that main puts in place of the system bus, and checks what the
 * time events object makes of its sleep signals. One case sends the signals from the owner of
 * logind's name and then from a stranger; the other gives the object a connection that cannot be
 * opened and expects a logged notice instead of a watch.
 */
#include "LogCapture.h"
#include "PrivateBus.h"
#include "platform/linux/LinuxTimeEvents.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

const QString logind = QStringLiteral("org.freedesktop.login1");

// PrepareForSleep carries true before the machine sleeps and false after it wakes. The bus passed
// in decides who the sender is. A failed QVERIFY leaves only this helper, not the calling test.
void announceSleep(QDBusConnection& bus, bool starting) {
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << starting;
    QVERIFY(bus.send(signal));
}

} // namespace

// Wake-ups as logind announces them on the system bus (here a private bus standing in).
class TestLinuxTimeEvents : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wakesAfterSleepOnly() {
        QDBusConnection login1 = QDBusConnection::connectToBus(
            qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("login1"));
        // The signals count as logind's because this connection owns the name; it is taken before
        // the watcher is created.
        QVERIFY(login1.registerService(logind));
        LinuxTimeEvents events(QDBusConnection::systemBus());
        QVERIFY(events.watchesSleep());
        QSignalSpy woke(&events, &TimeEvents::didWake);
        QSignalSpy clockChanged(&events, &TimeEvents::clockDidChange);

        announceSleep(login1, true);
        announceSleep(login1, false);
        QVERIFY(woke.wait(5000));
        // Two signals went out but only the one with false is a wake-up. The extra wait would let
        // a second, wrong one show up.
        QTest::qWait(100);
        QCOMPARE(woke.count(), 1);

        // Others may not pose as logind.
        QDBusConnection stranger = QDBusConnection::connectToBus(
            qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("stranger"));
        // The same message as a real wake-up, but from a connection that does not own the name, so
        // the count has to stay at 1.
        announceSleep(stranger, false);
        QTest::qWait(300);
        QCOMPARE(woke.count(), 1);
        QCOMPARE(clockChanged.count(), 0);
    }

    void withoutSystemBus() {
        test::LogCapture log;
        LinuxTimeEvents events(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                             QStringLiteral("nowhere")));
        QVERIFY(!events.watchesSleep());
        QVERIFY(log.contains(
            QStringLiteral("[tembrel] 无法收听系统总线上的睡眠通知，唤醒后的日期由时钟比较补上")));
    }
};

int main(int argc, char* argv[]) {
    // A private bus as the system bus, set before anything in the process connects to one.
    const test::PrivateBus bus("DBUS_SYSTEM_BUS_ADDRESS");
    QCoreApplication application(argc, argv);
    TestLinuxTimeEvents test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestLinuxTimeEvents.moc"
