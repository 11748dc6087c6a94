/*
 * Starts the desktop shell and then keeps the tray item current. applicationDidFinishLaunching
 * must run once the services exist: it loads the calendar data, creates the tray item and starts
 * two timers. Both timers fire signals on the shared AppNotifications, and the slots here listen
 * to those signals instead of the timers. Tray ticks and day changes end in updateStatusBar, which
 * reads settings and clock afresh, while update ticks go to the update service.
 */
#include "app/shell/AppDelegate.h"

#include "app/AppNotifications.h"
#include "app/AppSettings.h"
#include "app/shell/AppMainMenu.h"
#include "design/Constants.h"
#include "design/Typography.h"
#include "model/CalendarDataService.h"
#include "platform/TimeEvents.h"
#include "settings/SettingsWindowPresenter.h"
#include "update/UpdateViewModel.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace tembrel {

// Ties the millisecond literal in the header to the poll interval in seconds: 1800 * 1000 gives
// 1'800'000. Changing one alone stops the build.
static_assert(AppDelegate::updateTickMsecs == int(Constants::updatePollInterval * 1000));

AppDelegate::AppDelegate(AppServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_dayChangeWatch(std::move(m_services.timeEvents)) {}

// Takes the downloader back while m_services still exists, since members are destroyed after this
// body.
AppDelegate::~AppDelegate() {
    if (m_services.holidayDownloader)
        m_services.calendarData.setHolidayDownloader(nullptr);
}

void AppDelegate::applicationDidFinishLaunching() {
    // On Linux there is no dock: the panel keeps itself off the taskbar.
    AppMainMenu::shared().install();
    m_services.updates.setUrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });

    m_services.calendarData.setHolidayDownloader(m_services.holidayDownloader);
    m_services.calendarData.bootstrap();

    AppNotifications& notifications = AppNotifications::shared();
    connect(&notifications, &AppNotifications::menuBarSettingsDidChange, this, &AppDelegate::updateStatusBar);

    m_statusItem = std::make_unique<StatusItem>();
    // Filled before show(), so the item has its text and day number when it first appears.
    updateStatusBar();
    m_statusItem->setMenuBuilder([this](QMenu& menu) { makeContextMenu(menu); });
    m_statusItem->show();

    m_timer.setInterval(menuBarTickMsecs);
    connect(&m_timer, &QTimer::timeout, &notifications, &AppNotifications::menuBarTickDidFire);
    m_timer.start();
    // Qt calls slots in connection order, so a tick redraws first and then lets the watch look at
    // the clock; a timeMoved from it redraws once more.
    connect(&notifications, &AppNotifications::menuBarTickDidFire, this, &AppDelegate::refreshToday);
    connect(&notifications, &AppNotifications::menuBarTickDidFire, &m_dayChangeWatch, &DayChangeWatch::tick);
    connect(&m_dayChangeWatch, &DayChangeWatch::timeMoved, this, &AppDelegate::refreshToday);
    m_dayChangeWatch.start();

    m_updateTimer.setInterval(updateTickMsecs);
    connect(&m_updateTimer, &QTimer::timeout, &notifications, &AppNotifications::updateTickDidFire);
    m_updateTimer.start();
    connect(&notifications, &AppNotifications::updateTickDidFire, this, &AppDelegate::handleUpdateTick);
    // The timer first fires after a full 30 minutes, so the launch check is made here.
    m_services.updates.checkIfDue();
}

void AppDelegate::updateStatusBar() {
    // The item does not exist before launch has created it; an earlier call does nothing.
    if (!m_statusItem)
        return;
    const AppSettings& settings = AppSettings::shared();
    // Read once, so text and day number cannot fall on different sides of midnight.
    const Date now = Date::now();
    m_statusItem->setContent({
        .text = settings.menuBarText(now),
        .style = settings.menuBarStyle(),
        .font = appFont(Constants::menuBarFontSize, FontWeight::medium),
        .dayOfMonth = now.day(),
    });
}

void AppDelegate::makeContextMenu(QMenu& menu) {
    QAction* preferences = menu.addAction(QStringLiteral("偏好设置"), this, &AppDelegate::presentSettings);
    preferences->setShortcut(AppMainMenu::Key::preferences);
    menu.addSeparator();
    QAction* quit = menu.addAction(QStringLiteral("退出 tembrel"), this, &AppDelegate::quitApp);
    quit->setShortcut(AppMainMenu::Key::quit);
}

void AppDelegate::presentSettings() {
    SettingsWindowPresenter::shared().present();
}

void AppDelegate::quitApp() {
    QCoreApplication::quit();
}

void AppDelegate::handleUpdateTick() {
    m_services.updates.checkIfDue();
}

void AppDelegate::refreshToday() {
    updateStatusBar();
}

} // namespace tembrel
