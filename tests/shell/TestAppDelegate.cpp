#include "LogCapture.h"
#include "ManualClock.h"
#include "ShellServices.h"
#include "design/LatinFont.h"
#include "design/TrayDayIcon.h"
#include "model/MonthLayoutIndex.h"
#include "panel/PanelController.h"
#include "preferences/AppNotifications.h"
#include "preferences/AppSettings.h"
#include "settings/SettingsWindowPresenter.h"
#include "shell/AppDelegate.h"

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

// The day a cached month grid marks as today.
std::optional<Date> markedToday(const CalendarViewModel& vm, int monthIndex) {
    const std::optional<MonthBlock> block = vm.monthBlocks().cached(monthIndex);
    if (!block)
        return std::nullopt;
    for (const auto& week : block->weeks) {
        for (const DayInfo& day : week) {
            if (day.isToday)
                return day.date;
        }
    }
    return std::nullopt;
}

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
        const auto store = AppSettings::openStandardStore();
        store->clear(); // from an earlier run
        // Not a first launch: the panel opens only when asked to.
        store->setValue(AppDelegate::didLaunchBeforeKey, true);
        QVERIFY(LatinFont::registerBundledFace());
    }

    void redrawsOnSettingsAndTicks() {
        test::ManualClock clock(noon);
        test::ShellServices services;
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

    void gridLunarLineFollowsTheSetting() {
        AppSettings& settings = AppSettings::shared();
        settings.setShowLunarInGrid(false);
        test::ShellServices services;
        AppDelegate delegate(services.make());
        const CalendarViewModel& vm = delegate.calendarVM();
        QVERIFY(!vm.showLunarInGrid());
        settings.setShowLunarInGrid(true);
        QVERIFY(vm.showLunarInGrid());
        settings.setShowLunarInGrid(false);
        QVERIFY(!vm.showLunarInGrid());
        settings.setShowLunarInGrid(true);
    }

    void dateFollowsMidnightAndWakeUps() {
        test::ManualClock clock(Date::from(2026, 12, 31).addingSeconds(-0.3));
        test::ShellServices services;
        AppDelegate delegate(services.make());
        delegate.applicationDidFinishLaunching();
        const StatusItem& item = *delegate.statusItem();
        CalendarViewModel& vm = delegate.calendarVM();
        const int december = MonthLayoutIndex::index(2026, 12);
        const int january = MonthLayoutIndex::index(2027, 1);
        vm.monthBlocks().ensure(december);
        vm.monthBlocks().ensure(january);
        QCOMPARE(item.trayIcon().toolTip(), QStringLiteral("12月30日"));
        QCOMPARE(markedToday(vm, december), Date::from(2026, 12, 30));
        QCOMPARE(vm.selectedDate(), Date::from(2026, 12, 30));

        // Midnight comes long before the next tick: the tray, the grids' today mark and the
        // selection that was on today all move on.
        test::LogCapture log;
        clock.advance(0.3);
        QTRY_COMPARE_WITH_TIMEOUT(item.trayIcon().toolTip(), QStringLiteral("12月31日"), 5000);
        QTRY_COMPARE(markedToday(vm, december), Date::from(2026, 12, 31));
        QCOMPARE(vm.selectedDate(), Date::from(2026, 12, 31));
        QVERIFY(log.contains(QStringLiteral("[tembrel] 日期已变为 2026-12-31，重建缓存的月份")));

        // Asleep over the next midnight, with another day chosen: right on waking, and the
        // chosen day stays.
        vm.select(Date::from(2026, 12, 15));
        clock.advance(1.5 * 86400);
        services.timeEvents->wake();
        QCOMPARE(item.trayIcon().toolTip(), QStringLiteral("1月1日"));
        QTRY_COMPARE(markedToday(vm, january), Date::from(2027, 1, 1));
        QVERIFY(!markedToday(vm, december));
        QCOMPARE(vm.selectedDate(), Date::from(2026, 12, 15));
    }

    void holidayLoadingRebuildsTheMonths() {
        test::ShellServices services;
        AppDelegate delegate(services.make());
        const int before = delegate.calendarVM().monthBlocks().holidayDataRevision();
        delegate.applicationDidFinishLaunching();
        // Done (here: failed, offline), the months are rebuilt with what the table holds.
        QTRY_COMPARE(delegate.calendarVM().monthBlocks().holidayDataRevision(), before + 1);
    }

    void leftClickTogglesRightClickNever() {
        test::ShellServices services;
        AppDelegate delegate(services.make());
        delegate.applicationDidFinishLaunching();
        PanelController& panel = PanelController::shared();
        // As the tray reports the buttons (it opens the context menu itself for the right one).
        auto& icon = const_cast<QSystemTrayIcon&>(delegate.statusItem()->trayIcon());
        Q_EMIT icon.activated(QSystemTrayIcon::Context);
        QTest::qWait(50);
        QVERIFY(!panel.isVisible());
        Q_EMIT icon.activated(QSystemTrayIcon::Trigger);
        QVERIFY(panel.isVisible());
        Q_EMIT icon.activated(QSystemTrayIcon::Context);
        QTest::qWait(50);
        QVERIFY(panel.isVisible());
        Q_EMIT icon.activated(QSystemTrayIcon::Trigger);
        QTRY_VERIFY(!panel.isVisible());
        // A quick second click comes as a double click and still toggles.
        Q_EMIT icon.activated(QSystemTrayIcon::DoubleClick);
        QTRY_VERIFY(panel.isVisible());
    }

    void contextMenu() {
        test::ShellServices services;
        AppDelegate delegate(services.make());
        delegate.applicationDidFinishLaunching();
        const auto build = [&delegate] {
            auto menu = std::make_unique<QMenu>();
            delegate.makeContextMenu(*menu);
            return menu;
        };
        const auto items = [](const QMenu& menu) {
            QStringList texts;
            for (const QAction* action : menu.actions()) {
                texts << (action->isSeparator() ? QStringLiteral("-")
                                                : action->text() + ' ' + action->shortcut().toString());
            }
            return texts;
        };
        auto menu = build();
        QCOMPARE(items(*menu), QStringList({"偏好设置 Ctrl+,", "置顶窗口 ", "-", "退出 tembrel Ctrl+Q"}));

        // The pin item pins, and the next menu offers to unpin.
        menu->actions().at(1)->trigger();
        QVERIFY(AppSettings::shared().isPinned());
        menu = build();
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("取消置顶"));
        menu->actions().at(1)->trigger();
        QVERIFY(!AppSettings::shared().isPinned());
        QCOMPARE(build()->actions().at(1)->text(), QStringLiteral("置顶窗口"));

        menu->actions().constFirst()->trigger();
        QWidget* settings = SettingsWindowPresenter::shared().settingsWindow();
        QVERIFY(settings && settings->isVisible());
        settings->close();

        // Quitting ends a running event loop.
        QTimer::singleShot(0, menu->actions().constLast(), &QAction::trigger);
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void updatePollAndDownloadPage() {
        test::ShellServices services;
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
