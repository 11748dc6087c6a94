#include "app/shell/AppDelegate.h"

#include "app/AppNotifications.h"
#include "app/AppSettings.h"
#include "design/Constants.h"
#include "design/Typography.h"

#include <QCoreApplication>

namespace tembrel {

AppDelegate::AppDelegate(QObject* parent) : QObject(parent) {}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching() {
    AppNotifications& notifications = AppNotifications::shared();
    connect(&notifications, &AppNotifications::menuBarSettingsDidChange, this, &AppDelegate::updateStatusBar);

    m_statusItem = std::make_unique<StatusItem>();
    updateStatusBar();
    m_statusItem->setMenuBuilder([this](QMenu& menu) { makeContextMenu(menu); });
    m_statusItem->show();

    m_timer.setInterval(menuBarTickMsecs);
    connect(&m_timer, &QTimer::timeout, &notifications, &AppNotifications::menuBarTickDidFire);
    m_timer.start();
    connect(&notifications, &AppNotifications::menuBarTickDidFire, this, &AppDelegate::updateStatusBar);
}

void AppDelegate::updateStatusBar() {
    if (!m_statusItem)
        return;
    const AppSettings& settings = AppSettings::shared();
    const Date now = Date::now();
    m_statusItem->setContent({
        .text = settings.menuBarText(now),
        .style = settings.menuBarStyle(),
        .font = appFont(Constants::menuBarFontSize, FontWeight::medium),
        .dayOfMonth = now.day(),
    });
}

void AppDelegate::makeContextMenu(QMenu& menu) {
    QAction* quit = menu.addAction(QStringLiteral("退出 tembrel"), this, &AppDelegate::quitApp);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void AppDelegate::quitApp() {
    QCoreApplication::quit();
}

} // namespace tembrel
