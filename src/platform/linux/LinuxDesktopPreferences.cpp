#include "platform/linux/LinuxDesktopPreferences.h"

#include "platform/linux/KeyFile.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tembrel {

namespace {

// A blocked main thread is worse than a missed preference: a portal that is slower than this
// counts as absent for this reading.
constexpr int portalTimeoutMs = 250;

bool sessionBusReachable() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // Without an address libdbus looks for the per-user bus; anything else would try to
    // launch a bus, which an application has no business doing.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

QMap<QString, QVariantMap> readAllReply(const QDBusMessage& reply) {
    QMap<QString, QVariantMap> settings;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return settings;
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a{sa{sv}}"))
        return settings;
    argument.beginMap();
    while (!argument.atEnd()) {
        QString space;
        QVariantMap values;
        argument.beginMapEntry();
        argument >> space >> values;
        argument.endMapEntry();
        settings.insert(space, values);
    }
    argument.endMap();
    return settings;
}

// The user's file first, then the system-wide ones, as the desktops themselves cascade.
AccessibilityHints hintsFromConfigFile(const QString& relativePath,
                                       AccessibilityHints (*parse)(const QString&)) {
    AccessibilityHints hints;
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& dir : dirs) {
        const QString path = QDir(dir).filePath(relativePath);
        if (QFileInfo::exists(path))
            hints.fillFrom(parse(KeyFile::readText(path)));
    }
    return hints;
}

} // namespace

LinuxDesktopPreferences::LinuxDesktopPreferences() {
    QDBusConnection::systemBus().connect(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
        SLOT(onPrepareForSleep(bool)));
}

AccessibilityOptions LinuxDesktopPreferences::accessibilityOptions() const {
    AccessibilityHints hints = portalHints();
    hints.fillFrom(fileHints());
    return hints.resolved();
}

void LinuxDesktopPreferences::onPrepareForSleep(bool goingToSleep) {
    if (!goingToSleep)
        Q_EMIT systemDidWake();
}

AccessibilityHints LinuxDesktopPreferences::portalHints() {
    if (!sessionBusReachable())
        return {};
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("ReadAll"));
    call << QStringList{
        QStringLiteral("org.freedesktop.appearance"), QStringLiteral("org.gnome.desktop.interface"),
        QStringLiteral("org.gnome.desktop.a11y.interface"), QStringLiteral("org.kde.kdeglobals.KDE")};
    return hintsFromPortal(
        readAllReply(QDBusConnection::sessionBus().call(call, QDBus::Block, portalTimeoutMs)));
}

AccessibilityHints LinuxDesktopPreferences::fileHints() {
    const AccessibilityHints kde = hintsFromConfigFile(QStringLiteral("kdeglobals"), hintsFromKdeGlobals);
    AccessibilityHints gtk =
        hintsFromConfigFile(QStringLiteral("gtk-4.0/settings.ini"), hintsFromGtkSettings);
    gtk.fillFrom(hintsFromConfigFile(QStringLiteral("gtk-3.0/settings.ini"), hintsFromGtkSettings));

    // Each desktop's own file first: KDE applications leave a kdeglobals behind elsewhere too.
    const bool plasma = qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("KDE"));
    AccessibilityHints hints = plasma ? kde : gtk;
    hints.fillFrom(plasma ? gtk : kde);
    return hints;
}

} // namespace tembrel
