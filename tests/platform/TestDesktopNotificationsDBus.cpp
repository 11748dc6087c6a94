/*
 * Runs the desktop notification sender on a private session bus, where a fake service records the
 * calls it gets or refuses them. The bus has to be in place before the application and the test
 * object exist, because QDBusConnection::sessionBus() is opened once and then shared by the whole
 * process. The cases follow a notice from show() to the service's recorded arguments, a failed
 * call back to the outcome callback and the log, and a notice whose sender is destroyed before the
 * answer comes.
 */
#include "FakeNotificationService.h"
#include "LogCapture.h"
#include "PrivateBus.h"
#include "platform/linux/DesktopNotificationsDBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTest>
#include <optional>

using namespace tembrel;

namespace {

// The outcome of one notice, waited for while the event loop runs.
std::optional<bool> showAndWait(DesktopNotifications& notifications, const DesktopNotice& notice) {
    std::optional<bool> outcome;
    notifications.show(notice, [&](bool shown) { outcome = shown; });
    // Running the event loop here lets the reply arrive. An empty result after five seconds equals
    // neither true nor false, so a missing outcome fails both kinds of expectation.
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 5000))
        return std::nullopt;
    return outcome;
}

} // namespace

class TestDesktopNotificationsDBus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheNotice() {
        test::FakeNotificationService service(QStringLiteral("service-shows"));
        DesktopNotificationsDBus notifications(QDBusConnection::sessionBus());
        QCOMPARE(showAndWait(notifications, {"妈妈生日", "明天 · 农历八月十五 · 60 岁", "appointment-soon"}),
                 true);
        QCOMPARE(showAndWait(notifications, {"结婚纪念日", "今天", {}}), true);

        QCOMPARE(service.calls.size(), 2u);
        const auto& first = service.calls[0];
        QCOMPARE(first.appName, "tembrel");
        QCOMPARE(first.replacesId, 0u);
        QCOMPARE(first.appIcon, "appointment-soon");
        QCOMPARE(first.summary, "妈妈生日");
        QCOMPARE(first.body, "明天 · 农历八月十五 · 60 岁");
        QCOMPARE(first.hints.value("desktop-entry").toString(), "com.tembrel.Tembrel");
        QCOMPARE(first.timeout, -1);
        QCOMPARE(service.calls[1].appIcon, "com.tembrel.Tembrel"); // the application's own icon
    }

    void failuresAreReported_data() {
        QTest::addColumn<bool>("serviceRuns");
        QTest::addColumn<QString>("error");
        QTest::newRow("no service") << false << "org.freedesktop.DBus.Error.ServiceUnknown";
        QTest::newRow("refused") << true << "org.freedesktop.Notifications.Error.Refused";
    }
    void failuresAreReported() {
        QFETCH(bool, serviceRuns);
        QFETCH(QString, error);
        // Left empty, the optional keeps the service's name unowned, so the bus itself answers
        // with ServiceUnknown.
        std::optional<test::FakeNotificationService> service;
        if (serviceRuns) {
            service.emplace(QStringLiteral("service-refuses"));
            service->refuses = true;
        }
        test::LogCapture log;
        DesktopNotificationsDBus notifications(QDBusConnection::sessionBus());
        QCOMPARE(showAndWait(notifications, {"a", "b", {}}), false);
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines()[0].startsWith("[Notifications] not shown: " + error),
                 qPrintable(log.lines()[0]));
    }

    // An answer arriving after the notifications are gone reaches no one.
    void noOutcomeAfterDestruction() {
        test::FakeNotificationService service(QStringLiteral("service-late"));
        bool called = false;
        {
            // The scope destroys the sender right after show(), before the test goes back to the
            // event loop.
            DesktopNotificationsDBus notifications(QDBusConnection::sessionBus());
            notifications.show({"a", "b", {}}, [&](bool) { called = true; });
        }
        // Seeing the call recorded first proves that the notice went out; otherwise an unsent one
        // would pass as well. The 100 ms after it give the answer time to come back.
        QTRY_COMPARE(service.calls.size(), 1u);
        QTest::qWait(100);
        QVERIFY(!called);
    }
};

int main(int argc, char* argv[]) {
    // A private session bus, set before anything in the process connects to one.
    const test::PrivateBus bus("DBUS_SESSION_BUS_ADDRESS");
    QCoreApplication application(argc, argv);
    TestDesktopNotificationsDBus test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestDesktopNotificationsDBus.moc"
