#pragma once

#include "platform/DesktopNotifications.h"

#include <QDBusConnection>
#include <QObject>

namespace tembrel {

// The freedesktop.org notification service on a D-Bus connection: one asynchronous Notify call
// per notice, marked as tembrel's by its desktop entry.
class DesktopNotificationsDBus final : public QObject, public DesktopNotifications {
    Q_OBJECT

public:
    explicit DesktopNotificationsDBus(QDBusConnection bus);

    void show(const DesktopNotice& notice, Outcome outcome = {}) override;

private:
    QDBusConnection m_bus;
};

} // namespace tembrel
