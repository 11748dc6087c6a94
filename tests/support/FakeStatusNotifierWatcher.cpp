/*
 * Publishes the fake watcher and reads properties back from the items that register with it.
 * Property reads go through the asynchronous call helper, which keeps the event loop turning until
 * the reply is in.
 */
#include "FakeStatusNotifierWatcher.h"

#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QSignalSpy>

namespace tembrel::test {

bool FakeStatusNotifierWatcher::publish(QDBusConnection& bus) {
    return bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                              QDBusConnection::ExportScriptableSlots) &&
           bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

QDBusMessage callWhileServing(QDBusConnection& bus, const QDBusMessage& message) {
    QDBusPendingCallWatcher pending(bus.asyncCall(message));
    QSignalSpy finished(&pending, &QDBusPendingCallWatcher::finished);
    // Waits at most 5 seconds; after that the reply is an invalid message.
    if (!pending.isFinished())
        finished.wait(5000);
    return pending.reply();
}

QVariant statusItemProperty(QDBusConnection& bus, const QString& service, const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << name;
    // Get wraps its result in a D-Bus variant, hence the unwrapping. An error reply or a time-out
    // ends as an invalid QVariant.
    return callWhileServing(bus, get).arguments().value(0).value<QDBusVariant>().variant();
}

} // namespace tembrel::test
