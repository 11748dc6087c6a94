#pragma once

#include "platform/TextTrayItem.h"

#include <QDBusConnection>

class QDBusServiceWatcher;

namespace tembrel {

class DBusMenuExporter;
class StatusNotifierItemObject;

// Our own StatusNotifierItem on the session bus, registered with the desktop's watcher;
// active while a watcher has accepted it, re-registered when a watcher appears. The program
// that owns the watcher is the host (or runs it), and tells whether the label shows.
class StatusNotifierTrayItem final : public TextTrayItem {
    Q_OBJECT

public:
    explicit StatusNotifierTrayItem(QDBusConnection bus, QObject* parent = nullptr);
    ~StatusNotifierTrayItem() override;

    static QString watcherService() { return QStringLiteral("org.kde.StatusNotifierWatcher"); }

    QString serviceName() const { return m_serviceName; }
    bool isActive() const override { return m_active; }
    TrayDisplay hostDisplay() const override {
        return m_active ? displayOfHost(m_hostProgram) : TrayDisplay::unknown;
    }
    // The program that owns the watcher that accepted the item; empty until known.
    QString hostProgram() const { return m_hostProgram; }
    // What a host program shows of an item: GNOME Shell's AppIndicator support and the Ayatana
    // indicator service (Unity, MATE's and Xfce's indicator applets) show the label; Plasma,
    // the Xfce and LXQt panels, waybar, swaybar and snixembed only the icon.
    static TrayDisplay displayOfHost(const QString& program);
    // The name of the program a process runs (its argv[0] without the folder), read from /proc.
    static QString programOfProcess(quint32 pid);
    bool isDecided() const override { return m_decided; }
    void setIcons(const QList<QImage>& squareIcons) override;
    void setToolTip(const QString& text) override;
    void setLabel(const QString& text) override;
    void setMenu(QMenu* menu) override;

private:
    void registerWithWatcher();
    void findHostProgram();
    void setActive(bool active);
    void setHostProgram(const QString& program);

    QDBusConnection m_bus;
    QString m_serviceName;
    StatusNotifierItemObject* m_item;
    DBusMenuExporter* m_menuExporter;
    QDBusServiceWatcher* m_watcher;
    bool m_exported = false;
    bool m_active = false;
    QString m_hostProgram;
    bool m_decided = false;
};

} // namespace tembrel
