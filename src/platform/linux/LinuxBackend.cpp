// Which implementation serves each platform interface on Linux. What depends on the window
// system comes from X11 while Qt runs on its xcb platform, and from the portable, Qt-only
// pieces otherwise (a Wayland session, offscreen); the platform is asked at each call, so a
// caller that runs before the application object exists is not tied to a guess. The rest
// speaks to freedesktop services (the session and system buses, XDG files, the kernel's
// clock), which every session has whatever draws its windows.
#include "platform/DesktopNotifications.h"
#include "platform/DesktopPreferences.h"
#include "platform/DesktopWindowHints.h"
#include "platform/GlobalPointerMonitor.h"
#include "platform/LoginItem.h"
#include "platform/TextTrayItem.h"
#include "platform/TimeEvents.h"
#include "platform/WindowBackdrop.h"
#include "platform/linux/DesktopNotificationsDBus.h"
#include "platform/linux/LinuxDesktopPreferences.h"
#include "platform/linux/LinuxTimeEvents.h"
#include "platform/linux/StatusNotifierTrayItem.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11GlobalPointerMonitor.h"
#include "platform/linux/X11WindowBackdrop.h"
#include "platform/linux/X11WindowHints.h"
#include "platform/linux/XdgAutostartEntry.h"
#include "platform/portable/PortableWindowBackdrop.h"

#include <QCoreApplication>

namespace tembrel {

namespace {

bool onX11() {
    return X11Connection::qtConnection() != nullptr;
}

} // namespace

WindowBackdrop& WindowBackdrop::shared() {
    static X11WindowBackdrop x11;
    static PortableWindowBackdrop portable;
    if (onX11())
        return x11;
    return portable;
}

// Elsewhere the panel closes when it loses the focus.
std::unique_ptr<GlobalPointerMonitor> GlobalPointerMonitor::create(QObject* parent) {
    if (onX11())
        return X11GlobalPointerMonitor::create(parent);
    return nullptr;
}

// Elsewhere the window's Qt flags are all the desktop hears, and its margin keeps the pointer.
void DesktopWindowHints::skipTaskbar(QWindow& window) {
    if (onX11())
        X11WindowHints::skipTaskbar(window);
}

void DesktopWindowHints::setInputRegion(QWindow& window, const QRegion& region) {
    if (onX11())
        X11WindowHints::setInputRegion(window, region);
}

std::unique_ptr<TextTrayItem> TextTrayItem::create(QObject* parent) {
    return std::make_unique<StatusNotifierTrayItem>(QDBusConnection::sessionBus(), parent);
}

std::unique_ptr<TimeEvents> TimeEvents::create(QObject* parent) {
    return std::make_unique<LinuxTimeEvents>(QDBusConnection::systemBus(), parent);
}

std::unique_ptr<DesktopNotifications> DesktopNotifications::create() {
    return std::make_unique<DesktopNotificationsDBus>(QDBusConnection::sessionBus());
}

DesktopPreferences& DesktopPreferences::shared() {
    // Lives until the process ends; never destroyed, so no signal connection outlives its bus.
    static auto* const instance = new LinuxDesktopPreferences;
    return *instance;
}

LoginItem& LoginItem::shared() {
    static XdgAutostartEntry entry(XdgAutostartEntry::defaultFilePath(),
                                   QCoreApplication::applicationFilePath());
    return entry;
}

} // namespace tembrel
