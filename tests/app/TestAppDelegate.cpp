#include "ManualClock.h"
#include "app/AppNotifications.h"
#include "app/AppSettings.h"
#include "app/TrayDayIcon.h"
#include "app/shell/AppDelegate.h"
#include "design/LatinFont.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using namespace tembrel;

namespace {

// 12:00 on 30 December 2026 in China.
const Date noon = Date::from(2026, 12, 30).addingSeconds(12 * 3600);

QImage trayImage(const StatusItem& item) {
    return item.trayIcon().icon().pixmap(QSize(22, 22), 1.0).toImage();
}

} // namespace

// The tray item on Linux: the day of month as the icon, the whole text as the tooltip.
class TestAppDelegate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QFile::remove(AppSettings::openStandardStore()->fileName()); // from an earlier run
        QVERIFY(LatinFont::registerBundledFace());
    }

    void redrawsOnSettingsAndTicks() {
        test::ManualClock clock(noon);
        AppDelegate delegate;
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
    }

    void contextMenuQuits() {
        AppDelegate delegate;
        QMenu menu;
        delegate.makeContextMenu(menu);
        QCOMPARE(menu.actions().size(), 1);
        QAction* quit = menu.actions().constFirst();
        QCOMPARE(quit->text(), QStringLiteral("退出 tembrel"));
        QCOMPARE(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        // Quitting ends a running event loop.
        QTimer::singleShot(0, quit, &QAction::trigger);
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

QTEST_MAIN(TestAppDelegate)
#include "TestAppDelegate.moc"
