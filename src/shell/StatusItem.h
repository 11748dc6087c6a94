#pragma once

#include "design/MenuBarStyle.h"
#include "shell/TrayMenu.h"

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

namespace tembrel {

class TextTrayItem;

// What the tray item shows.
struct StatusItemContent {
    QString text;
    MenuBarStyle style;
    int dayOfMonth = 0;
};

// The tray item. Tray hosts draw icons square, so the icon is today's day of month in the
// chosen style and the full text is the tooltip, plus the label where the host shows one
// (our own StatusNotifierItem, used whenever a watcher accepts it, else Qt's tray icon).
class StatusItem : public QObject {
    Q_OBJECT

public:
    // How long a desktop's panel that starts with tembrel has to bring its tray.
    static constexpr int trayWaitMsecs = 5000;

    explicit StatusItem(QObject* parent = nullptr);
    ~StatusItem() override;

    void setContent(const StatusItemContent& content);
    // The context menu is filled anew by the builder each time it opens.
    void setMenuBuilder(std::function<void(QMenu&)> builder);
    void show();
    // Where the icon is on screen, when the tray says (XEmbed trays do, StatusNotifierItem
    // hosts do not); else empty.
    QRect geometry() const;

    // Qt's item, shown while our own StatusNotifierItem is not accepted by a host.
    const QSystemTrayIcon& trayIcon() const { return m_trayIcon; }

Q_SIGNALS:
    // A left click on the icon (the right button opens the context menu instead), with where
    // the tray host says it was on screen; a null point when it does not say.
    void clicked(QPoint hostPosition);
    // Once, a moment after show(), where the session turned out to have no tray to show the
    // item in: no StatusNotifierItem host and no XEmbed tray. Never where Qt draws offscreen,
    // for no desktop.
    void noTrayFound();

private:
    void handleActivation(QSystemTrayIcon::ActivationReason reason);
    void rebuildMenu();
    void chooseHost();
    // Tells the settings window what the tray shows (TrayPresentation).
    void publishDisplay();
    bool hasTray() const;

    QSystemTrayIcon m_trayIcon;
    std::unique_ptr<TextTrayItem> m_textItem;
    TrayMenu m_menu;
    std::function<void(QMenu&)> m_menuBuilder;
    bool m_shown = false;
};

} // namespace tembrel
