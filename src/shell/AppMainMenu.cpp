/*
 * Keeps a menu bar that is never shown and lends its actions to the application's windows as
 * shortcuts. Installing builds the bar, sets an event filter on the application and serves the
 * windows already visible; from then on each Show event brings a window its actions. The triggered
 * actions return to the slots here, which open the settings, close them or quit.
 */
#include "shell/AppMainMenu.h"

#include "settings/SettingsWindowPresenter.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace tembrel {

namespace {

void addItem(QMenu& menu, const QString& title, const QKeySequence& key, AppMainMenu& target,
             void (AppMainMenu::*action)()) {
    QAction* item = menu.addAction(title);
    item->setShortcut(key);
    QObject::connect(item, &QAction::triggered, &target, action);
}

QList<QAction*> itemsOf(const QMenuBar& bar) {
    QList<QAction*> items;
    for (const QMenu* menu : bar.findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                items << action;
        }
    }
    return items;
}

// Whether the window answers the key through a shortcut or an action of its own.
bool bindsKey(const QWidget& window, const QKeySequence& key, const QList<QAction*>& ours) {
    // The search goes through all descendants, so a shortcut owned by a nested child also counts
    // as the window's own.
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        if (shortcut->keys().contains(key))
            return true;
    }
    for (QAction* action : window.actions()) {
        if (action->shortcut() == key && !ours.contains(action))
            return true;
    }
    return false;
}

bool takesApplicationShortcuts(const QWidget& widget) {
    // Menus look up their own keys; the hidden main menu is no window of the user's.
    return widget.isWindow() && !qobject_cast<const QMenu*>(&widget) &&
           !qobject_cast<const QMenuBar*>(&widget);
}

} // namespace

AppMainMenu& AppMainMenu::shared() {
    static AppMainMenu* menu = new AppMainMenu; // lives as long as the process
    return *menu;
}

AppMainMenu::~AppMainMenu() = default;

void AppMainMenu::install() {
    // A second call would replace the bar and so delete the actions the windows already hold.
    if (m_mainMenu)
        return;
    // The bar must exist before the filter is set, because giveShortcutsTo dereferences it.
    m_mainMenu = makeMainMenu(*this);
    qApp->installEventFilter(this);
    // These windows had their Show event before the filter was there.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && takesApplicationShortcuts(*window))
            giveShortcutsTo(*window);
    }
}

std::unique_ptr<QMenuBar> AppMainMenu::makeMainMenu(AppMainMenu& target) {
    auto bar = std::make_unique<QMenuBar>();
    QMenu* app = bar->addMenu(QStringLiteral("tembrel"));
    addItem(*app, QStringLiteral("偏好设置"), Key::preferences, target, &AppMainMenu::openPreferences);
    app->addSeparator();
    addItem(*app, QStringLiteral("退出 tembrel"), Key::quit, target, &AppMainMenu::quitApp);
    QMenu* window = bar->addMenu(QStringLiteral("窗口"));
    addItem(*window, QStringLiteral("关闭窗口"), Key::closeWindow, target, &AppMainMenu::closeKeyWindow);
    return bar;
}

bool AppMainMenu::shouldCloseOnCommandW(const QWidget* keyWindow, const QWidget* settingsWindow) {
    // The first test matters when both are null: they would compare equal, and closeKeyWindow
    // would call close on a null pointer.
    return settingsWindow && keyWindow == settingsWindow;
}

void AppMainMenu::openPreferences() {
    SettingsWindowPresenter::shared().present();
}

void AppMainMenu::closeKeyWindow() {
    // An open popup takes precedence, so Ctrl+W does not close the settings window behind it.
    QWidget* key =
        QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeWindow();
    if (shouldCloseOnCommandW(key, SettingsWindowPresenter::shared().settingsWindow()))
        key->close(); // a close request, as from its close button: the window may refuse
}

void AppMainMenu::quitApp() {
    QCoreApplication::quit();
}

bool AppMainMenu::eventFilter(QObject* watched, QEvent* event) {
    // The widget test is what makes the cast below valid.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto& widget = static_cast<QWidget&>(*watched);
        if (takesApplicationShortcuts(widget))
            giveShortcutsTo(widget);
    }
    // Nothing is consumed; the event goes on to the widget.
    return false;
}

void AppMainMenu::giveShortcutsTo(QWidget& window) const {
    const QList<QAction*> items = itemsOf(*m_mainMenu);
    for (QAction* item : items) {
        // A window shown again already holds the actions and is passed over. The same QAction
        // serves several windows, and its default window context makes it fire from the active
        // one.
        if (!window.actions().contains(item) && !bindsKey(window, item->shortcut(), items))
            window.addAction(item);
    }
}

} // namespace tembrel
