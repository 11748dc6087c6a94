// Which implementation serves each platform interface on Linux. What depends on the window
// system comes from X11 while Qt runs on its xcb platform, and from the portable, Qt-only
// pieces otherwise (a Wayland session, offscreen); the platform is asked at each call, so a
// caller that runs before the application object exists is not tied to a guess. The rest
// speaks to freedesktop services (the session and system buses, XDG files, the kernel's
// clock), which every session has whatever draws its windows. Under XWayland the X11 pieces
// serve, less what an X11 client cannot see there (clicks on Wayland windows, the bars).
#include "model/SystemLog.h"
#include "platform/DesktopNotifications.h"
#include "platform/DesktopPreferences.h"
#include "platform/DesktopSession.h"
#include "platform/DesktopWindowHints.h"
#include "platform/DesktopWorkArea.h"
#include "platform/GlobalPointerMonitor.h"
#include "platform/LoginItem.h"
#include "platform/TextTrayItem.h"
#include "platform/TimeEvents.h"
#include "platform/WindowBackdrop.h"
#include "platform/linux/DesktopNotificationsDBus.h"
#include "platform/linux/LinuxDesktopPreferences.h"
#include "platform/linux/LinuxTimeEvents.h"
#include "platform/linux/StatusNotifierTrayItem.h"
#include "platform/linux/SwayIpc.h"
#include "platform/linux/SwayWindowMover.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11GlobalPointerMonitor.h"
#include "platform/linux/X11WindowBackdrop.h"
#include "platform/linux/X11WindowHints.h"
#include "platform/linux/XdgAutostartEntry.h"
#include "platform/portable/PortableWindowBackdrop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace tembrel {

namespace {

bool onX11() {
    return X11Connection::qtConnection() != nullptr;
}

// Qt's screen coordinates and sway's layout: the same on Wayland. Under XWayland, whose pixels
// are the layout's, Qt keeps each screen's origin and divides distances from it by the
// screen's device-pixel ratio.
class SwayLayout {
public:
    explicit SwayLayout(const QScreen& screen)
        : m_origin(screen.geometry().topLeft()), m_ratio(onX11() ? screen.devicePixelRatio() : 1) {}

    QPoint fromQt(QPoint point) const {
        return (QPointF(m_origin) + QPointF(point - m_origin) * m_ratio).toPoint();
    }
    QRect toQt(const QRect& area) const {
        return QRectF(QPointF(m_origin) + QPointF(area.topLeft() - m_origin) / m_ratio,
                      QSizeF(area.size()) / m_ratio)
            .toAlignedRect();
    }

private:
    QPoint m_origin;
    qreal m_ratio;
};

} // namespace

WindowBackdrop& WindowBackdrop::shared() {
    static X11WindowBackdrop x11;
    static PortableWindowBackdrop portable;
    if (onX11())
        return x11;
    return portable;
}

// Elsewhere the panel closes when it loses the focus. So it does under XWayland, whose raw
// events tell of presses on X11 windows alone.
std::unique_ptr<GlobalPointerMonitor> GlobalPointerMonitor::create(QObject* parent) {
    if (onX11() && !DesktopSession::isWayland())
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

bool DesktopWindowHints::desktopMovesWindows() {
    if (!onX11())
        return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return X11WindowHints::windowManagerName() == QLatin1String("wlroots wm");
}

void DesktopWindowHints::keepAt(QWindow& window, QPoint origin) {
    if (!DesktopSession::isSway() || !window.screen())
        return;
    // Lives until the process ends, like the application's other platform singletons.
    static auto* const mover = new SwayWindowMover(SwayIpc::socketPath());
    mover->move(window, SwayLayout(*window.screen()).fromQt(origin));
}

QRect DesktopWorkArea::available(const QScreen& screen) {
    const QRect qtArea = screen.availableGeometry();
    // Neither Wayland nor sway's X11 bridge tells a client where the bars are.
    if (qtArea != screen.geometry() || !DesktopSession::isSway())
        return qtArea;
    const std::optional<QByteArray> reply =
        SwayIpc::request(SwayIpc::socketPath(), SwayIpc::Message::getWorkspaces, QByteArray());
    const std::optional<QList<QRect>> areas = reply ? SwayIpc::visibleWorkspaceAreas(*reply) : std::nullopt;
    if (!areas) {
        systemLog(QStringLiteral("[DesktopWorkArea] sway 没有答出工作区的位置，面板按整个屏幕摆放"));
        return qtArea;
    }
    const SwayLayout layout(screen);
    for (const QRect& area : *areas) {
        const QRect ours = layout.toQt(area);
        if (screen.geometry().contains(ours))
            return ours;
    }
    return qtArea;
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
