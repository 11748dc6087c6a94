/*
 * Answers notification calls on the session bus. The constructor publishes the object or ends the
 * program, Notify records or refuses each call, and the destructor gives up the name and the
 * connection.
 */
#include "FakeNotificationService.h"

namespace tembrel::test {

FakeNotificationService::FakeNotificationService(const QString& connectionName)
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)) {
    // The object comes before the name, so a client that sees the name can already reach the
    // object.
    const bool published = m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                                QDBusConnection::ExportScriptableSlots) &&
                           m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    if (!published)
        qFatal("cannot publish the fake notification service");
}

FakeNotificationService::~FakeNotificationService() {
    m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    // Qt keeps connections by name; without this, a later instance with the same name would get
    // the old one.
    QDBusConnection::disconnectFromBus(m_bus.name());
}

uint FakeNotificationService::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                                     const QString& summary, const QString& body, const QStringList&,
                                     const QVariantMap& hints, int timeout) {
    if (refuses) {
        // The error is the whole reply; QtDBus does not send the 0 returned after it.
        sendErrorReply(QStringLiteral("org.freedesktop.Notifications.Error.Refused"), QStringLiteral("no"));
        return 0;
    }
    calls.push_back({appName, replacesId, appIcon, summary, body, hints, timeout});
    // Ids count from 1 as the list grows, and a replacing notice gets a new id too.
    return uint(calls.size());
}

} // namespace tembrel::test
