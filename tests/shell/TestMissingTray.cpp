#include "FakeCompositor.h"
#include "FakeNotificationService.h"
#include "FakeStatusNotifierWatcher.h"
#include "ShellServices.h"
#include "VirtualDisplayTest.h"
#include "panel/PanelController.h"
#include "preferences/AppSettings.h"
#include "shell/AppDelegate.h"
#include "shell/MissingTrayNotice.h"

#include <QDBusConnection>
#include <QTest>

using namespace tembrel;

// A desktop without any tray (plain GNOME without its AppIndicator extension), on an X display
// and a session bus of its own: the panel opens at every start, since nothing else of tembrel
// shows, and the desktop's notification says once what to do. Where a tray turns up in time,
// neither happens.
class TestMissingTray : public QObject {
    Q_OBJECT

    // One start of the application, as after any start but the first; the panel closed again
    // when it ends.
    struct Start {
        test::ShellServices services;
        AppDelegate delegate;
        Start() : delegate(withDesktopNotifications(services.make())) {
            delegate.applicationDidFinishLaunching();
        }
        ~Start() { PanelController::shared().hide(); }
        static AppServices withDesktopNotifications(AppServices services) {
            services.notifications = DesktopNotifications::create();
            return services;
        }
    };

    static bool noticeRemembered() {
        return AppSettings::booleanReading(
                   AppSettings::openStandardStore()->value(MissingTrayNotice::shownKey))
            .value_or(false);
    }

private Q_SLOTS:
    void init() {
        const auto store = AppSettings::openStandardStore();
        store->clear();
        store->setValue(AppDelegate::didLaunchBeforeKey, true);
    }

    void withoutTrayThePanelOpensAndTheDesktopIsToldOnce() {
        PanelController& panel = PanelController::shared();
        constexpr int waited = StatusItem::trayWaitMsecs + 15000;
        {
            // No notification service yet: the notice waits for a start that has one.
            const Start start;
            QTRY_VERIFY_WITH_TIMEOUT(panel.isVisible(), waited);
            QVERIFY(!noticeRemembered());
        }
        test::FakeNotificationService service(QStringLiteral("notifications"));
        {
            const Start start;
            QTRY_VERIFY_WITH_TIMEOUT(panel.isVisible(), waited);
            QTRY_COMPARE(service.calls.size(), 1u);
            QTRY_VERIFY(noticeRemembered());
        }
        const test::FakeNotificationService::Call& call = service.calls.front();
        QCOMPARE(call.summary, MissingTrayNotice::notice().summary);
        QVERIFY(call.body.contains(QStringLiteral("AppIndicator")));
        QVERIFY(call.body.contains(QStringLiteral("tembrel --toggle")));
        {
            const Start start;
            QTRY_VERIFY_WITH_TIMEOUT(panel.isVisible(), waited);
            QTest::qWait(300);
            QCOMPARE(service.calls.size(), 1u);
        }
    }

    void aTrayThatTurnsUpInTimeIsEnough_data() {
        QTest::addColumn<bool>("xembedTray");
        // Qt keeps what it learnt of an XEmbed tray for a while after it went: that row comes last.
        QTest::newRow("StatusNotifierItem host") << false;
        QTest::newRow("XEmbed tray") << true;
    }
    void aTrayThatTurnsUpInTimeIsEnough() {
        QFETCH(bool, xembedTray);
        test::FakeNotificationService service(QStringLiteral("notifications"));
        test::FakeCompositor tray(qgetenv("DISPLAY"));
        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("host"));
        test::FakeStatusNotifierWatcher watcher;
        {
            const Start start;
            // The desktop's panel starts a moment after tembrel.
            QTest::qWait(StatusItem::trayWaitMsecs / 2);
            if (xembedTray)
                tray.ownSelection("_NET_SYSTEM_TRAY_S0", true);
            else
                QVERIFY(watcher.publish(bus));
            QTest::qWait(StatusItem::trayWaitMsecs);
            QVERIFY(!PanelController::shared().isVisible());
            QVERIFY(service.calls.empty());
        }
        bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        QDBusConnection::disconnectFromBus(QStringLiteral("host"));
    }
};

int main(int argc, char** argv) {
    return test::runOnVirtualDisplay<TestMissingTray>(argc, argv, "the start without a tray");
}

#include "TestMissingTray.moc"
