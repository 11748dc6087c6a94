/*
 * Starts the application's parts in a fixed order and then routes ticks, day changes, clicks and
 * commands to them. Both timers fire through AppNotifications, whose signals lead back to the
 * handlers here. A tray tick redraws the item, compares the day with m_today and lets the day
 * watch compare its clocks; a day change rebuilds the grids. Construction connects no more than
 * the lunar setting, so nothing else runs until applicationDidFinishLaunching.
 */
#include "shell/AppDelegate.h"

#include "anniversaries/AnniversaryBook.h"
#include "design/Constants.h"
#include "model/CalendarDataService.h"
#include "model/SystemLog.h"
#include "panel/PanelController.h"
#include "panel/PanelCursorProbe.h"
#include "platform/TimeEvents.h"
#include "preferences/AppNotifications.h"
#include "preferences/AppSettings.h"
#include "settings/SettingsWindowPresenter.h"
#include "shell/AnniversaryWiring.h"
#include "shell/AppMainMenu.h"
#include "shell/EventWiring.h"
#include "shell/HolidayRefresh.h"
#include "shell/MissingTrayNotice.h"
#include "shell/SingleInstance.h"
#include "update/UpdateViewModel.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>

namespace tembrel {

// m_services is declared first because the members after it are built from it. Its timeEvents is
// moved into the day watch and is null from then on; use m_dayChangeWatch.events() instead.
AppDelegate::AppDelegate(AppServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_calendarVM(m_services.calendarData),
      m_panel(PanelController::shared()), m_today(Date::now().startOfDay()),
      m_dayChangeWatch(std::move(m_services.timeEvents)) {
    const AppSettings& settings = AppSettings::shared();
    // The signal reports later changes, so the current value is copied first.
    m_calendarVM.setShowLunarInGrid(settings.showLunarInGrid());
    connect(&settings, &AppSettings::showLunarInGridChanged, &m_calendarVM,
            &CalendarViewModel::setShowLunarInGrid);
}

AppDelegate::~AppDelegate() {
    // The presenter holds a bare pointer into m_events, which must be withdrawn before the members
    // are destroyed. Without m_events, launch never set it.
    if (m_events)
        SettingsWindowPresenter::shared().setCalendarEvents(nullptr);
    if (m_services.holidayDownloader)
        m_services.calendarData.setHolidayDownloader(nullptr);
}

void AppDelegate::applicationDidFinishLaunching() {
    // On Linux there is no dock: the panel keeps itself off the taskbar.
    AppMainMenu::shared().install();
    m_services.updates.setUrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
    // The tray item exists before anything can ask where it is. The panel also watches for
    // presses outside it.
    m_panel.attach([this] { return m_statusItem ? m_statusItem->geometry() : QRect(); }, &m_calendarVM);
    PanelCursorProbe::start();

    // Set before the refresh starts, so that its first round already finds the downloader.
    m_services.calendarData.setHolidayDownloader(m_services.holidayDownloader);
    m_holidayRefresh = std::make_unique<HolidayRefresh>(
        m_services.calendarData, [this] { m_calendarVM.monthBlocks().reloadAfterHolidayData(); });
    m_holidayRefresh->start();

    m_anniversaries = std::make_unique<AnniversaryWiring>(AnniversaryBook::shared(), m_services.calendarData,
                                                          m_calendarVM, m_services.notifications.get());
    connect(&m_dayChangeWatch, &DayChangeWatch::timeMoved, m_anniversaries.get(),
            &AnniversaryWiring::timeMoved);
    m_events = std::make_unique<EventWiring>(m_services.calendarData, m_calendarVM);
    // Connected to the day watch's events, as m_services no longer holds them. Null where the
    // platform announces nothing.
    if (TimeEvents* timeEvents = m_dayChangeWatch.events())
        connect(timeEvents, &TimeEvents::didWake, m_events.get(), &EventWiring::systemDidWake);
    m_events->start();
    // The 日程 tab shows the running feeds' states and refreshes them, rather than its own.
    SettingsWindowPresenter::shared().setCalendarEvents(&m_events->events());

    AppNotifications& notifications = AppNotifications::shared();
    connect(&notifications, &AppNotifications::menuBarSettingsDidChange, this, &AppDelegate::updateStatusBar);

    // Settings changes are already connected by now; updateStatusBar ignores them until this item
    // exists. Content and menu builder are set before show, so the item never appears blank or
    // without its menu.
    m_statusItem = std::make_unique<StatusItem>();
    updateStatusBar();
    m_statusItem->setMenuBuilder([this](QMenu& menu) { makeContextMenu(menu); });
    m_statusItem->show();
    connect(m_statusItem.get(), &StatusItem::clicked, this, &AppDelegate::statusItemClicked);
    connect(m_statusItem.get(), &StatusItem::noTrayFound, this, &AppDelegate::trayMissing);

    m_timer.setInterval(menuBarTickMsecs);
    connect(&m_timer, &QTimer::timeout, &notifications, &AppNotifications::menuBarTickDidFire);
    m_timer.start();
    // Slots run in the order they are connected, so a tick refreshes the day before the watch
    // compares its clocks. If the watch then reports a jump, refreshToday runs a second time,
    // which costs a redraw but no second rebuild, as m_today is already current.
    connect(&notifications, &AppNotifications::menuBarTickDidFire, this, &AppDelegate::refreshToday);
    connect(&notifications, &AppNotifications::menuBarTickDidFire, &m_dayChangeWatch, &DayChangeWatch::tick);
    connect(&m_dayChangeWatch, &DayChangeWatch::timeMoved, this, &AppDelegate::refreshToday);
    // Takes the reference reading for later ticks and arms the midnight timer, after timeMoved has
    // its receivers.
    m_dayChangeWatch.start();

    showPanelAtLaunch();

    m_updateTimer.setInterval(std::chrono::seconds(UpdateViewModel::pollInterval));
    connect(&m_updateTimer, &QTimer::timeout, &notifications, &AppNotifications::updateTickDidFire);
    m_updateTimer.start();
    connect(&notifications, &AppNotifications::updateTickDidFire, this, &AppDelegate::handleUpdateTick);
    // The timer first fires a full interval from now, so the launch asks for itself.
    m_services.updates.checkIfDue();
}

void AppDelegate::updateStatusBar() {
    if (!m_statusItem)
        return;
    const AppSettings& settings = AppSettings::shared();
    const Date now = Date::now();
    m_statusItem->setContent({
        .text = settings.menuBarText(now),
        .style = settings.menuBarStyle(),
        .dayOfMonth = now.day(),
    });
}

void AppDelegate::makeContextMenu(QMenu& menu) {
    QAction* preferences = menu.addAction(QStringLiteral("偏好设置"), this, &AppDelegate::presentSettings);
    preferences->setShortcut(AppMainMenu::Key::preferences);
    // Read when the menu is built, so the wording matches the pin at that moment.
    const bool pinned = AppSettings::shared().isPinned();
    menu.addAction(pinned ? QStringLiteral("取消置顶") : QStringLiteral("置顶窗口"), this,
                   &AppDelegate::togglePin);
    menu.addSeparator();
    QAction* quit = menu.addAction(QStringLiteral("退出 tembrel"), this, &AppDelegate::quitApp);
    quit->setShortcut(AppMainMenu::Key::quit);
}

void AppDelegate::presentSettings() {
    SettingsWindowPresenter::shared().present();
}

bool AppDelegate::acceptsCommand(const QStringList& command) {
    // The whole list must match: "--toggle" followed by another word is refused. Keep this in step
    // with the branches of handleCommand.
    return command.isEmpty() || command == QStringList{toggleCommand};
}

void AppDelegate::listenTo(SingleInstance& instance) {
    connect(&instance, &SingleInstance::commandReceived, this, &AppDelegate::handleCommand);
}

void AppDelegate::handleCommand(const QStringList& command) {
    if (command.isEmpty())
        showPanel();
    else if (command == QStringList{toggleCommand})
        m_panel.toggleFromStatusBar();
    else
        systemLog(QStringLiteral("[tembrel] 忽略未知的实例命令：%1").arg(command.join(QLatin1Char(' '))));
}

// The right button never gets here: the tray opens the context menu for it.
void AppDelegate::statusItemClicked(QPoint hostPosition) {
    m_panel.toggleFromStatusBar(hostPosition);
}

// Without a tray the panel is all there is of tembrel on the desktop.
void AppDelegate::trayMissing() {
    MissingTrayNotice::announce(m_services.notifications.get());
    showPanel();
}

void AppDelegate::togglePin() {
    m_panel.togglePin();
    updateStatusBar();
}

// A pinned panel opens whatever the other settings say, and that path returns no mark:
// didLaunchBefore stays unset, so a later unpinned launch can still count as the first. The same
// holds while autoShowAtLaunch is off. A stored value that gives no boolean reading counts as
// unset.
void AppDelegate::showPanelAtLaunch() {
    const AppSettings& settings = AppSettings::shared();
    int delay = 0;
    if (settings.isPinned()) {
        delay = pinnedShowDelayMsecs;
    } else {
        const auto store = AppSettings::openStandardStore();
        if (!settings.autoShowAtLaunch() ||
            AppSettings::booleanReading(store->value(didLaunchBeforeKey)).value_or(false))
            return;
        // Stored before the delayed show, so quitting within those 500 ms still uses up the first
        // launch.
        store->setValue(didLaunchBeforeKey, true);
        store->sync();
        delay = firstLaunchShowDelayMsecs;
    }
    // With this as context, the call is dropped if the delegate is destroyed during the delay.
    QTimer::singleShot(delay, this, &AppDelegate::showPanel);
}

void AppDelegate::showPanel() {
    m_panel.show(m_panel.statusItemAnchor());
}

void AppDelegate::quitApp() {
    QCoreApplication::quit();
}

void AppDelegate::handleUpdateTick() {
    m_services.updates.checkIfDue();
}

void AppDelegate::refreshToday() {
    updateStatusBar();
    const Date today = Date::now().startOfDay();
    // Tests for a different day, not a later one, so a clock set back across midnight also
    // rebuilds the grids.
    if (today == m_today)
        return;
    // The old day is kept for the selection test below. When the 3rd becomes the 4th, a selection
    // on the 3rd moves to the 4th, while one on the 10th or a selected range stays.
    const Date previous = std::exchange(m_today, today);
    systemLog(QStringLiteral("[tembrel] 日期已变为 %1，重建缓存的月份").arg(today.isoDayText()));
    // A grid marks today when it is built; the cached ones still mark the day before.
    m_calendarVM.monthBlocks().reloadAfterHolidayData();
    // The selection follows the day only where it was on today; a day the user chose stays.
    if (!m_calendarVM.selectionRange() && m_calendarVM.selectedDate().startOfDay() == previous)
        m_calendarVM.select(today);
}

} // namespace tembrel
