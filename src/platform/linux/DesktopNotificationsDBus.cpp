/*
 * Turns a notice into a Notify call on the bus, sent without blocking, and tells the caller
 * through a callback whether the service accepted it. A pending-call watcher carries that callback
 * until a reply, an error or the timeout arrives.
 */
#include "platform/linux/DesktopNotificationsDBus.h"

#include "model/SystemLog.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace tembrel {

namespace {

const QString desktopEntry = QStringLiteral("com.tembrel.Tembrel");
// Enough for the service to be started on demand; the interface never waits for it.
constexpr int replyTimeoutMsecs = 10'000;
constexpr int serverDecidesExpiry = -1;
// The urgency hint is a D-Bus byte, which uchar maps to; an int would go out under another type.
constexpr uchar normalUrgency = 1;

} // namespace

DesktopNotificationsDBus::DesktopNotificationsDBus(QDBusConnection bus) : m_bus(std::move(bus)) {}

void DesktopNotificationsDBus::show(const DesktopNotice& notice, Outcome outcome) {
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), desktopEntry},
                            {QStringLiteral("urgency"), QVariant::fromValue(normalUrgency)}};
    // Notify takes its arguments in a fixed order and with fixed D-Bus types, hence uint(0) and
    // not a plain 0. As the id to replace, 0 asks for a new notification.
    notify << QStringLiteral("tembrel") << uint(0)
           << (notice.appIcon.isEmpty() ? desktopEntry : notice.appIcon) << notice.summary << notice.body
           << QStringList() << hints << serverDecidesExpiry;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(notify, replyTimeoutMsecs), this);
    // With this as context, destroying the object before the reply arrives drops the outcome
    // without calling it.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, outcome = std::move(outcome)] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError())
            systemLog(QStringLiteral("[Notifications] not shown: %1 - %2")
                          .arg(reply.error().name(), reply.error().message()));
        if (outcome)
            outcome(!reply.isError());
    });
}

} // namespace tembrel
