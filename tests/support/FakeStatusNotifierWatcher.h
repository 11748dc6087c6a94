#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariant>

namespace tembrel::test {

// A stand-in for the desktop's StatusNotifierItem watcher: accepts every item and remembers it.
class FakeStatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")

public:
    QStringList registered;

    // Exports the watcher on the bus under its well-known name; false when either step fails.
    bool publish(QDBusConnection& bus);

public Q_SLOTS:
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& service) { registered << service; }
};

// Calls asynchronously while the event loop runs, so that an item in this process can answer.
QDBusMessage callWhileServing(QDBusConnection& bus, const QDBusMessage& message);
// A property of the StatusNotifierItem that `service` exports.
QVariant statusItemProperty(QDBusConnection& bus, const QString& service, const QString& name);

} // namespace tembrel::test
