#include "ManualClock.h"
#include "app/AppNotifications.h"
#include "app/AppSettings.h"
#include "app/TrayDayIcon.h"
#include "app/shell/AppDelegate.h"
#include "design/LatinFont.h"
#include "model/CalendarDataService.h"
#include "platform/TimeEvents.h"
#include "settings/SettingsWindowPresenter.h"
#include "update/UpdateViewModel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QTest>

using namespace tembrel;

namespace {

// 12:00 on 30 December 2026 in China.
const Date noon = Date::from(2026, 12, 30).addingSeconds(12 * 3600);

QImage trayImage(const StatusItem& item) {
    return item.trayIcon().icon().pixmap(QSize(22, 22), 1.0).toImage();
}

class FakeTimeEvents final : public TimeEvents {
public:
    FakeTimeEvents() : TimeEvents(nullptr) {}
    void wake() { Q_EMIT didWake(); }
};

// Counts the update checks; each fails on the next turn (failures leave a check due).
class CountingFeed {
public:
    FetchFeed function() {
        return [this](const QUrl&, FeedCompletion completion) {
            ++started;
            QTimer::singleShot(0, [completion] {
                completion(
                    UpdateNetworkError{QNetworkReply::TemporaryNetworkFailureError, QStringLiteral("offline")});
            });
            return [] {};
        };
    }
    int started = 0;
};

// Offline services: no holiday downloads, an update check that reaches nobody.
struct Services {
    std::shared_ptr<CalendarDataService> calendarData = CalendarDataService::create();
    CountingFeed feed;
    UpdateViewModel updates{QUrl(QStringLiteral("https://updates.example.invalid/appcast.xml")),
                            feed.function(), std::make_shared<MemoryUpdateDefaults>()};
    FakeTimeEvents* timeEvents = nullptr;

    AppServices make() {
        auto events = std::make_unique<FakeTimeEvents>();
        timeEvents = events.get();
        return {*calendarData, nullptr, updates, std::move(events)};
    }
};

// Receives what the application asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

// The shell at launch: the tray item and its redraws, the context menu, the update poll,
// and the date that follows midnight, wake-ups and clock changes.
class TestAppDelegate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QFile::remove(AppSettings::openStandardStore()->fileName()); // from an earlier run
        QVERIFY(LatinFont::registerBundledFace());
    }

    void redrawsOnSettingsAndTicks() {
        test::ManualClock clock(noon);
        Services services;
        AppDelegate delegate(services.make());
        delegate.applicationDidFinishLaunching();
        const StatusItem& item = *delegate.statusItem();
        QCOMPARE(item.trayIcon().toolTip(), QStringLiteral("12月30日"));
        QCOMPARE(trayImage(item), TrayDayIcon::image(30, MenuBarStyle::plain, 22));

        AppSettings& settings = AppSettings::shared();
        settings.setDateFormat(MenuBarDateFormat::slash);
        QCOMPARE(item.trayIcon().toolTip(), QStringLiteral("2026/12/30"));
        settings.setShowWeekday(true);
        QCOMPARE(item.trayIcon().toolTip(), QStringLiteral("2026/12/30 周三"));
        settings.setMenuBarStyle(MenuBarStyle::filled);
        QCOMPARE(trayImage(item), TrayDayIcon::image(30, MenuBarStyle::filled, 22));

        // Past China's midnight (still the afternoon of the 30th in New York), the next
        // tick rolls the date over.
        clock.set(Date::from(2026, 12, 31).addingSeconds(30));
        QCOMPARE(item.trayIcon().toolTip(), QStringLiteral("2026/12/30 周三"));
        Q_EMIT AppNotifications::shared().menuBarTickDidFire();
        QCOMPARE(item.trayIcon().toolTip(), QStringLiteral("2026/12/31 周四"));
        QCOMPARE(trayImage(item), TrayDayIcon::image(31, MenuBarStyle::filled, 22));

        settings.setDateFormat(MenuBarDateFormat::monthDay);
        settings.setShowWeekday(false);
        settings.setMenuBarStyle(MenuBarStyle::plain);
    }

    void dateFollowsMidnightAndWakeUps() {
        test::ManualClock clock(Date::from(2026, 12, 31).addingSeconds(-0.3));
        Services services;
        AppDelegate delegate(services.make());
        delegate.applicationDidFinishLaunching();
        const StatusItem& item = *delegate.statusItem();
        QCOMPARE(item.trayIcon().toolTip(), QStringLiteral("12月30日"));

        // Midnight comes long before the next tick.
        clock.advance(0.3);
        QTRY_COMPARE_WITH_TIMEOUT(item.trayIcon().toolTip(), QStringLiteral("12月31日"), 5000);

        // Asleep over the next midnight: right on waking.
        clock.advance(1.5 * 86400);
        services.timeEvents->wake();
        QCOMPARE(item.trayIcon().toolTip(), QStringLiteral("1月1日"));
    }

    void contextMenu() {
        Services services;
        AppDelegate delegate(services.make());
        QMenu menu;
        delegate.makeContextMenu(menu);
        QStringList items;
        for (const QAction* action : menu.actions())
            items << (action->isSeparator() ? QStringLiteral("-")
                                            : action->text() + ' ' + action->shortcut().toString());
        QCOMPARE(items, QStringList({"偏好设置 Ctrl+,", "-", "退出 tembrel Ctrl+Q"}));

        menu.actions().constFirst()->trigger();
        QWidget* settings = SettingsWindowPresenter::shared().settingsWindow();
        QVERIFY(settings && settings->isVisible());
        settings->close();

        // Quitting ends a running event loop.
        QTimer::singleShot(0, menu.actions().constLast(), &QAction::trigger);
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void updatePollAndDownloadPage() {
        Services services;
        AppDelegate delegate(services.make());
        delegate.applicationDidFinishLaunching();
        QCOMPARE(services.feed.started, 1);
        QTRY_VERIFY(!services.updates.isChecking());
        // The failed check is due again at the next poll.
        Q_EMIT AppNotifications::shared().updateTickDidFire();
        QCOMPARE(services.feed.started, 2);

        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        const QUrl page(QStringLiteral("https://example.org/tembrel-1.2.dmg"));
        QVERIFY(
            services.updates.openDownloadPage({QStringLiteral("1.2"), std::nullopt, {}, page, std::nullopt}));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.opened, QList<QUrl>{page});
    }
};

QTEST_MAIN(TestAppDelegate)
#include "TestAppDelegate.moc"
