#pragma once

#include "platform/TextTrayItem.h"

#include <QDBusConnection>

class QDBusServiceWatcher;

namespace tembrel {

class DBusMenuExporter;
class StatusNotifierItemObject;

// Our own StatusNotifierItem on the session bus, registered with the desktop's watcher;
// active while a watcher has accepted it, re-registered when a watcher appears.
class StatusNotifierTrayItem final : public TextTrayItem {
    Q_OBJECT

public:
    explicit StatusNotifierTrayItem(QDBusConnection bus, QObject* parent = nullptr);
    ~StatusNotifierTrayItem() override;

    static QString watcherService() { return QStringLiteral("org.kde.StatusNotifierWatcher"); }

    QString serviceName() const { return m_serviceName; }
    bool isActive() const override { return m_active; }
    void setIcons(const QList<QImage>& squareIcons) override;
    void setToolTip(const QString& text) override;
    void setLabel(const QString& text) override;
    void setMenu(QMenu* menu) override;

private:
    void registerWithWatcher();
    void setActive(bool active);

    QDBusConnection m_bus;
    QString m_serviceName;
    StatusNotifierItemObject* m_item;
    DBusMenuExporter* m_menuExporter;
    QDBusServiceWatcher* m_watcher;
    bool m_exported = false;
    bool m_active = false;
};

} // namespace tembrel
