/*
 * Puts a tray item on the bus and follows the tray watcher as it comes and goes. The constructor
 * claims a service name, exports the item and its menu, connects the signals and then registers.
 * The watcher's reply sets the active state, and after a success a second call finds the process
 * behind the watcher, whose program name tells how the host shows the item. When the watcher
 * leaves, both are reset; when one appears, registration runs again. Icons, tooltip, label and
 * menu go to the exported objects whether or not a host is there.
 */
#include "platform/linux/StatusNotifierTrayItem.h"

#include "model/SystemLog.h"
#include "platform/linux/DBusMenuExporter.h"
#include "platform/linux/StatusNotifierItemObject.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <utility>

namespace tembrel {

namespace {

// Packs the image as ARGB32 pixels in network byte order, row after row without gaps. A 22 by 22
// icon gives 22 * 22 * 4 = 1936 bytes, and an opaque red pixel, 0xFFFF0000, goes out as FF FF 00
// 00 on any machine.
DBusIconPixmap iconPixmap(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    DBusIconPixmap pixmap{argb.width(), argb.height(), QByteArray()};
    pixmap.data.resize(qsizetype(argb.width()) * argb.height() * 4);
    auto* out = reinterpret_cast<quint32*>(pixmap.data.data());
    for (int y = 0; y < argb.height(); ++y) {
        // Fetched row by row because an image's rows may lie further apart in memory than their
        // width.
        const auto* line = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            *out++ = qToBigEndian(line[x]);
    }
    return pixmap;
}

// Some hosts (waybar 0.9) pass the click's place in the icon's own widget: both coordinates
// small. Taken for the screen's, that would put the panel in the screen's top-left corner,
// wherever the icon is; such a point is dropped, as a tray in that very corner is rare.
QPoint screenPositionFromHost(int x, int y) {
    // A click at (12, 9) becomes the null point, while (12, 64) passes unchanged: one coordinate
    // at the bound is enough to count as a screen position.
    constexpr int widgetLocalBound = 64;
    if (x >= 0 && y >= 0 && x < widgetLocalBound && y < widgetLocalBound)
        return QPoint();
    return QPoint(x, y);
}

} // namespace

// The item, the exporter and the service watcher are children of this object, so Qt deletes them
// after the destructor's body has taken their paths off the bus.
StatusNotifierTrayItem::StatusNotifierTrayItem(QDBusConnection bus, QObject* parent)
    : TextTrayItem(parent), m_bus(std::move(bus)), m_item(new StatusNotifierItemObject(this)),
      m_menuExporter(new DBusMenuExporter(this)),
      m_watcher(new QDBusServiceWatcher(
          watcherService(), m_bus,
          QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this)) {
    // Keeps several items of one process apart: process 4200 claims names ending in -4200-1, then
    // -4200-2.
    static int instance = 0;
    m_serviceName = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(++instance);
    // The chain stops at the first step that fails. m_exported then stays false, and
    // registerWithWatcher offers nothing to the watcher.
    m_exported = m_bus.isConnected() && m_bus.registerService(m_serviceName) &&
                 m_bus.registerObject(StatusNotifierItemObject::objectPath(), m_item,
                                      QDBusConnection::ExportScriptableContents |
                                          QDBusConnection::ExportAllProperties) &&
                 m_bus.registerObject(StatusNotifierItemObject::menuPath(), m_menuExporter,
                                      QDBusConnection::ExportAllContents);
    connect(m_item, &StatusNotifierItemObject::activateRequested, this,
            [this](int x, int y) { Q_EMIT activated(screenPositionFromHost(x, y)); });
    // Menu positions are passed on as the host gave them, without the filter used for activation.
    connect(m_item, &StatusNotifierItemObject::contextMenuRequested, this,
            [this](int x, int y) { Q_EMIT contextMenuRequested(QPoint(x, y)); });
    // A watcher that starts late or restarts does not know this item, so it is registered anew
    // each time.
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { registerWithWatcher(); });
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        setActive(false);
        setHostProgram(QString());
    });
    // The service watcher reports only changes, so a tray watcher that is already running has to
    // be approached directly.
    registerWithWatcher();
}

StatusNotifierTrayItem::~StatusNotifierTrayItem() {
    if (m_exported) {
        m_bus.unregisterObject(StatusNotifierItemObject::objectPath());
        m_bus.unregisterObject(StatusNotifierItemObject::menuPath());
        m_bus.unregisterService(m_serviceName);
    }
}

void StatusNotifierTrayItem::registerWithWatcher() {
    // Without exported objects there is no reply to wait for, so the question counts as settled at
    // once, with no activeChanged signal.
    if (!m_exported) {
        m_decided = true;
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(watcherService(), QStringLiteral("/StatusNotifierWatcher"),
                                       watcherService(), QStringLiteral("RegisterStatusNotifierItem"));
    // A bare service name leaves the object path to the protocol's convention, which objectPath()
    // follows.
    call << m_serviceName;
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<> reply = *finished;
        // ServiceUnknown means that no watcher is running, an ordinary state on some desktops. It
        // is not logged but still makes the item inactive.
        if (reply.isError() && reply.error().type() != QDBusError::ServiceUnknown)
            systemLog(QStringLiteral("[StatusNotifierItem] 注册失败：%1").arg(reply.error().message()));
        setActive(!reply.isError());
        if (!reply.isError())
            findHostProgram();
    });
}

// Asked afresh on every registration: another watcher, of another desktop, may have come.
void StatusNotifierTrayItem::findHostProgram() {
    // Goes to the bus daemon and not to the watcher: the daemon knows which process owns the
    // watcher's name.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
    call << watcherService();
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<quint32> reply = *finished;
        // A watcher in another PID namespace (a sandbox) or one gone meanwhile stays unknown.
        setHostProgram(reply.isError() ? QString() : programOfProcess(reply.value()));
    });
}

void StatusNotifierTrayItem::setHostProgram(const QString& program) {
    if (program == m_hostProgram)
        return;
    // Has to be taken before the assignment. The signal depends on the resulting display and not
    // on the name, so hosts that show the item alike can replace each other silently.
    const TrayDisplay before = hostDisplay();
    m_hostProgram = program;
    if (hostDisplay() != before)
        Q_EMIT hostDisplayChanged(hostDisplay());
}

QString StatusNotifierTrayItem::programOfProcess(quint32 pid) {
    const QString process = QStringLiteral("/proc/%1/").arg(pid);
    QFile commandLine(process + QStringLiteral("cmdline"));
    if (commandLine.open(QIODevice::ReadOnly)) {
        // NUL bytes separate the arguments, so the first piece is the program as it was started:
        // "/usr/bin/plasmashell" ends up as "plasmashell". An empty command line falls through to
        // the kernel's name below.
        const QByteArray first = commandLine.read(4096).split('\0').value(0);
        if (!first.isEmpty())
            return QFileInfo(QString::fromLocal8Bit(first)).fileName();
    }
    // The kernel's name for it, cut to 15 bytes.
    QFile name(process + QStringLiteral("comm"));
    // The trim removes the newline that ends comm. If neither file can be read the result is
    // empty, which displayOfHost answers with unknown.
    return name.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(name.readAll()).trimmed() : QString();
}

// Matches the whole program name, case included. A program in neither list stays unknown, so a new
// host has to be added here to count as showing or hiding the label.
TrayDisplay StatusNotifierTrayItem::displayOfHost(const QString& program) {
    static const QStringList showLabel{QStringLiteral("gnome-shell"),
                                       QStringLiteral("indicator-application-service"),
                                       QStringLiteral("ayatana-indicator-application-service")};
    static const QStringList iconOnly{QStringLiteral("plasmashell"), QStringLiteral("kded5"),
                                      QStringLiteral("kded6"),       QStringLiteral("xfce4-panel"),
                                      QStringLiteral("lxqt-panel"),  QStringLiteral("waybar"),
                                      QStringLiteral("swaybar"),     QStringLiteral("snixembed")};
    if (showLabel.contains(program))
        return TrayDisplay::iconAndLabel;
    if (iconOnly.contains(program))
        return TrayDisplay::iconOnly;
    return TrayDisplay::unknown;
}

void StatusNotifierTrayItem::setActive(bool active) {
    // The exchange marks the state as decided and yields the former mark. The first answer is
    // therefore signalled even when it equals m_active, so listeners learn that there is no tray;
    // later repeats of the same state are silent.
    const bool firstAnswer = !std::exchange(m_decided, true);
    if (active == m_active && !firstAnswer)
        return;
    m_active = active;
    Q_EMIT activeChanged(active);
}

void StatusNotifierTrayItem::setIcons(const QList<QImage>& squareIcons) {
    DBusIconPixmapList pixmaps;
    // Each call converts all the images again and replaces the whole former set.
    for (const QImage& image : squareIcons)
        pixmaps.append(iconPixmap(image));
    m_item->setIcons(pixmaps);
}

void StatusNotifierTrayItem::setToolTip(const QString& text) {
    m_item->setToolTipText(text);
}

void StatusNotifierTrayItem::setLabel(const QString& text) {
    m_item->setLabel(text);
}

void StatusNotifierTrayItem::setMenu(QMenu* menu) {
    m_menuExporter->setMenu(menu);
}

} // namespace tembrel
