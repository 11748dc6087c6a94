/*
 * Lets a test play the notification service: D-Bus calls arrive at the scriptable slot, and the
 * test reads what was recorded and may turn refusal on or off in between.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace tembrel::test {

// A stand-in for the desktop's notification service on its own connection: records each notice,
// or refuses them all.
class FakeNotificationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // One accepted notice; its list of actions is not kept.
    struct Call {
        QString appName;
        uint replacesId;
        QString appIcon;
        QString summary;
        QString body;
        QVariantMap hints;
        int timeout;
    };
    std::vector<Call> calls;
    // Read at each call, so a change applies from the next notice on. Refused notices are not
    // recorded.
    bool refuses = false;

    explicit FakeNotificationService(const QString& connectionName);
    ~FakeNotificationService() override;

public Q_SLOTS:
    // Parameter types and order form the D-Bus signature susssasa{sv}i that callers send, so the
    // unused action list must stay.
    Q_SCRIPTABLE uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                             const QString& summary, const QString& body, const QStringList&,
                             const QVariantMap& hints, int timeout);

private:
    QDBusConnection m_bus;
};

} // namespace tembrel::test
