/*
 * Runs a headless sway desktop with a private D-Bus bus, a waybar tray and a virtual pointer, and
 * lets a test click, find windows and take pictures in it. The constructor goes through stages,
 * each needing the one before: tools, folder, user, bus, sway, pointer. The first that fails
 * leaves its message in m_failure and ends construction. A script started by sway reports the
 * display names and IPC socket through a file; swaymsg(), screenshot() and sessionEnvironment()
 * rely on those values. Clicks and window lookups go through swaymsg, pictures through grim.
 */
#include "WaylandDesktop.h"

#include "PrivateBus.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace tembrel::test {

namespace {

// This account is used only when running as root. It is created on demand and stays on the machine
// after the desktop is gone.
const QString desktopUser = QStringLiteral("tembrel-desktop");

// XWayland starts with the first X11 client; sway's children learn its display and sway's
// socket from their environment, and this script hands them over.
const char sessionScript[] =
    "printf '%s\\n%s\\n%s\\n' \"$WAYLAND_DISPLAY\" \"$DISPLAY\" \"$SWAYSOCK\" > %1.part\n"
    "mv %1.part %1\n";

const char waybarConfiguration[] = R"({ "layer": "top", "position": "top", "height": 30,
  "modules-left": [], "modules-center": [], "modules-right": ["tray"],
  "tray": { "icon-size": 22, "spacing": 8 } })";

bool writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// A file that cannot be opened reads as empty, so a missing log only leaves the failure message
// without details.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Wayland wire format: a message is the object, its length and opcode, then the arguments
// in 32-bit words; a string is its length with the terminating zero, padded to a word.
class WireMessage {
public:
    WireMessage(quint32 object, quint16 opcode) : m_object(object), m_opcode(opcode) {}
    // Words go out in the machine's own byte order, which is what the Wayland protocol uses.
    WireMessage& word(quint32 value) {
        m_arguments.append(reinterpret_cast<const char*>(&value), sizeof(value));
        return *this;
    }
    // "abc" is sent as length 4 and four bytes; "abcd" as length 5 and five bytes plus three of
    // padding. Testing the size of all arguments is enough because each earlier argument already
    // ends on a word boundary.
    WireMessage& string(const QByteArray& text) {
        word(quint32(text.size() + 1));
        m_arguments.append(text).append('\0');
        while (m_arguments.size() % 4)
            m_arguments.append('\0');
        return *this;
    }
    QByteArray bytes() const {
        // The length in the upper half counts the 8 header bytes too: opcode 1 with a single word
        // gives (12 << 16) | 1, or 0x000C0001.
        const quint32 header = (quint32(8 + m_arguments.size()) << 16) | m_opcode;
        QByteArray out(reinterpret_cast<const char*>(&m_object), sizeof(m_object));
        out.append(reinterpret_cast<const char*>(&header), sizeof(header));
        return out + m_arguments;
    }

private:
    quint32 m_object;
    quint16 m_opcode;
    QByteArray m_arguments;
};

// Copies the bytes because the offset need not be aligned for a quint32. The caller makes sure
// that four bytes exist there.
quint32 wordAt(const QByteArray& bytes, qsizetype offset) {
    quint32 value = 0;
    std::memcpy(&value, bytes.constData() + offset, sizeof(value));
    return value;
}

} // namespace

WaylandDesktop::WaylandDesktop(Options options) {
    const bool root = ::geteuid() == 0;
    // Only root needs setpriv to change user; otherwise the last entry repeats sway, which has
    // already been found by then.
    for (const char* tool : {"sway", "swaymsg", "waybar", "grim", "dbus-daemon", root ? "setpriv" : "sway"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            m_failure =
                QStringLiteral("%1 is missing (scripts/install-deps.sh test)").arg(QLatin1String(tool));
            m_toolMissing = true;
            return;
        }
    }
    // mkdtemp replaces the X characters in place, so this must be a writable array. The short path
    // matters as well: the bus and Wayland sockets live below it, and Linux limits a socket path
    // to about 108 bytes.
    char folder[] = "/tmp/twl-XXXXXX";
    if (!::mkdtemp(folder)) {
        m_failure = QStringLiteral("no folder under /tmp");
        return;
    }
    m_root = QString::fromLatin1(folder);
    if (root) {
        if (!::getpwnam(desktopUser.toLatin1().constData()))
            QProcess::execute(QStringLiteral("useradd"),
                              {QStringLiteral("--system"), QStringLiteral("--user-group"),
                               QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"),
                               QStringLiteral("/nonexistent"), QStringLiteral("--shell"),
                               QStringLiteral("/usr/sbin/nologin"), desktopUser});
        // The result of useradd is not looked at; this second lookup decides whether the account
        // exists.
        const passwd* entry = ::getpwnam(desktopUser.toLatin1().constData());
        if (!entry) {
            m_failure =
                QStringLiteral("sway refuses to run as root and no user %1 could be made").arg(desktopUser);
            return;
        }
        m_uid = entry->pw_uid;
        m_gid = entry->pw_gid;
        m_switchUser = true;
    }
    QDir dir(m_root);
    dir.mkpath(QStringLiteral("run"));
    dir.mkpath(QStringLiteral("home"));
    // The XDG rules require a runtime folder that only its owner can access.
    QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // startSway() has already set m_failure when it returns false.
    if (!startSway(options))
        return;
    if (!makePointer())
        m_failure = QStringLiteral("sway offers no virtual pointer: %1").arg(m_pointer.errorString());
}

WaylandDesktop::~WaylandDesktop() {
    m_pointer.abort();
    // Sway stops before the bus that its children use. Either pointer is null when construction
    // ended early.
    for (std::unique_ptr<QProcess>* process : {&m_sway, &m_bus}) {
        if (!*process)
            continue;
        (*process)->terminate();
        if (!(*process)->waitForFinished(5000)) {
            (*process)->kill();
            (*process)->waitForFinished(5000);
        }
    }
    // An empty path means the current directory to QDir, so without this check a desktop that
    // failed before making its folder would delete the folder the test runs in.
    if (!m_root.isEmpty())
        QDir(m_root).removeRecursively();
}

QString WaylandDesktop::folder() const {
    return m_root + QStringLiteral("/home");
}

QStringList WaylandDesktop::asUser(const QString& program, const QStringList& arguments) const {
    if (!m_switchUser)
        return QStringList{program} + arguments;
    // Changing the user and group ids alone would keep root's supplementary groups, hence
    // --clear-groups. The "--" keeps setpriv from reading the program's options as its own.
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(m_uid),
                       QStringLiteral("--regid=%1").arg(m_gid), QStringLiteral("--clear-groups"),
                       QStringLiteral("--")} +
           QStringList{program} + arguments;
}

// Gives the folder and everything in it at this moment to the desktop user; files that the test
// adds later as root keep root as owner. Does nothing when no user switch takes place.
void WaylandDesktop::handOver(const QString& path) const {
    if (!m_switchUser)
        return;
    if (::chown(QFile::encodeName(path).constData(), m_uid, m_gid) != 0)
        qWarning("cannot hand %s over", qPrintable(path));
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // lchown changes a symbolic link itself, not the file it points to.
        if (::lchown(QFile::encodeName(it.next()).constData(), m_uid, m_gid) != 0)
            qWarning("cannot hand %s over", qPrintable(it.filePath()));
    }
}

// Returns the process even if it did not start. Callers notice the failure because the file they
// wait for, the bus socket or the session file, does not appear.
std::unique_ptr<QProcess> WaylandDesktop::start(const QString& program, const QStringList& arguments,
                                                const QProcessEnvironment& environment,
                                                const QString& logFile) const {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    // Output and errors both go to this file, from which the failure messages quote.
    process->setStandardOutputFile(logFile);
    const QStringList command = asUser(program, arguments);
    process->start(command.first(), command.mid(1));
    process->waitForStarted(10000);
    return process;
}

// Writes the files, hands them over, then starts the bus and sway in turn, waiting for each. The
// output size follows the scale: 1.5 gives 2160 × 1350 pixels, which is still 1440 × 900 points.
bool WaylandDesktop::startSway(const Options& options) {
    const QDir dir(m_root);
    const QString bus = dir.filePath(QStringLiteral("bus"));
    const QString session = dir.filePath(QStringLiteral("session"));
    // The output has as many pixels as the scale asks for a layout of 1440 × 900 points.
    const QString swayConfig = QStringLiteral("output HEADLESS-1 resolution %1x%2 position 0 0 scale %3\n"
                                              "xwayland enable\n"
                                              "exec waybar -c %4/waybar.json -s %4/waybar.css\n"
                                              "exec sh %4/session.sh\n")
                                   .arg(qRound(1440 * options.scale))
                                   .arg(qRound(900 * options.scale))
                                   .arg(options.scale)
                                   .arg(m_root);
    if (!writeFile(dir.filePath(QStringLiteral("bus.conf")),
                   sessionBusConfiguration("unix:path=" + QFile::encodeName(bus))) ||
        !writeFile(dir.filePath(QStringLiteral("sway.conf")), swayConfig.toUtf8()) ||
        !writeFile(dir.filePath(QStringLiteral("waybar.json")), waybarConfiguration) ||
        !writeFile(
            dir.filePath(QStringLiteral("waybar.css")),
            "* { font-family: sans-serif; font-size: 12px; } window#waybar { background: #333333; }") ||
        !writeFile(dir.filePath(QStringLiteral("session.sh")),
                   QString::fromLatin1(sessionScript).arg(session).toUtf8())) {
        m_failure = QStringLiteral("cannot write the desktop's files in %1").arg(m_root);
        return false;
    }
    // Must come after the files are written and before the first process starts: mkdtemp made the
    // folder accessible to its creator only, and the bus has to create its socket in it.
    handOver(m_root);

    // Starts empty rather than from the test's environment, so the display and bus variables of a
    // surrounding desktop do not reach these processes.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), folder());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    m_bus = start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + dir.filePath(QStringLiteral("bus.conf")),
                   QStringLiteral("--nofork")},
                  environment, dir.filePath(QStringLiteral("bus.log")));
    // The socket appears only once the daemon has read its configuration and listens, so sway and
    // waybar can connect from their start.
    if (!QTest::qWaitFor([&] { return QFile::exists(bus); }, 10000)) {
        m_failure = QStringLiteral("the private bus did not start: %1")
                        .arg(QString::fromUtf8(readFile(dir.filePath(QStringLiteral("bus.log")))));
        return false;
    }
    m_busAddress = QStringLiteral("unix:path=") + bus;
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    // wlroots then renders in software to an output in memory and accepts having no input devices,
    // so neither a screen nor a graphics card is needed.
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    m_sway = start(QStringLiteral("sway"), {QStringLiteral("-c"), dir.filePath(QStringLiteral("sway.conf"))},
                   environment, dir.filePath(QStringLiteral("sway.log")));
    // The script writes a .part file and renames it, so once the session file exists it is
    // complete. The wait also ends early if sway exits; the second check tells that case and a
    // timeout from success.
    if (!QTest::qWaitFor([&] { return QFile::exists(session) || m_sway->state() == QProcess::NotRunning; },
                         15000) ||
        !QFile::exists(session)) {
        m_failure =
            QStringLiteral("sway did not start: %1")
                .arg(QString::fromUtf8(readFile(dir.filePath(QStringLiteral("sway.log")))).right(2000));
        return false;
    }
    // Three lines in the order the script prints them. value() gives an empty string for a line
    // that is not there.
    const QList<QByteArray> lines = readFile(session).split('\n');
    m_waylandDisplay = QString::fromUtf8(lines.value(0));
    m_x11Display = QString::fromUtf8(lines.value(1));
    m_swaySocket = QString::fromUtf8(lines.value(2));
    // Asking for the outputs proves that the socket answers, so m_swaySocket has to be set before
    // this. An empty X11 display is not treated as a failure.
    if (m_waylandDisplay.isEmpty() || m_swaySocket.isEmpty() ||
        swaymsg({QStringLiteral("-t"), QStringLiteral("get_outputs")}).isEmpty()) {
        m_failure = QStringLiteral("sway gave no display or no IPC socket");
        return false;
    }
    return true;
}

// A client of the compositor's own that makes a virtual pointer (zwlr_virtual_pointer_v1) and
// keeps it while the desktop lives: sway's seat commands move and click it.
bool WaylandDesktop::makePointer() {
    m_pointer.connectToServer(m_root + QStringLiteral("/run/") + m_waylandDisplay);
    if (!m_pointer.waitForConnected(5000))
        return false;
    // Object 1 is wl_display by definition; the client numbers its own objects, and each new one
    // takes the next free id.
    constexpr quint32 display = 1, registry = 2, callback = 3, manager = 4, pointer = 5;
    m_pointer.write(WireMessage(display, 1).word(registry).bytes()); // wl_display.get_registry
    // The server answers requests in order, so the callback's event arrives after all the globals
    // listed for the registry and marks the end of that list.
    m_pointer.write(WireMessage(display, 0).word(callback).bytes()); // wl_display.sync
    QByteArray received;
    quint32 managerName = 0;
    bool synced = false;
    while (!synced && m_pointer.waitForReadyRead(5000)) {
        received += m_pointer.readAll();
        // One read may hold several messages or part of one. Whole messages are consumed from the
        // front, and an incomplete rest waits for the next read.
        while (received.size() >= 8) {
            const quint32 object = wordAt(received, 0);
            const quint32 header = wordAt(received, 4);
            const qsizetype size = header >> 16;
            if (received.size() < size)
                break;
            if (object == registry &&
                (header & 0xffff) == 0) { // wl_registry.global(name, interface, version)
                // Behind the 8 header bytes come the global's name at 8, the string length at 12
                // and the text at 16. The length includes the terminating zero, hence the minus
                // one.
                const quint32 length = wordAt(received, 12);
                if (QByteArray(received.constData() + 16, qsizetype(length) - 1) ==
                    "zwlr_virtual_pointer_manager_v1")
                    managerName = wordAt(received, 8);
            }
            synced = synced || object == callback;
            received.remove(0, size);
        }
    }
    // Still 0 when the list held no such interface or the connection went quiet.
    if (!managerName)
        return false;
    // The new id of a bind carries no type of its own, so the interface name and version 1 go
    // ahead of it.
    m_pointer.write(WireMessage(registry, 0) // wl_registry.bind
                        .word(managerName)
                        .string("zwlr_virtual_pointer_manager_v1")
                        .word(1)
                        .word(manager)
                        .bytes());
    // create_virtual_pointer(seat: the default one, id)
    m_pointer.write(WireMessage(manager, 0).word(0).word(pointer).bytes());
    m_pointer.flush();
    // Nothing is read back from the socket after these requests; success shows only when sway
    // lists the new device in its seats.
    return QTest::qWaitFor(
        [&] {
            return swaymsg({QStringLiteral("-t"), QStringLiteral("get_seats")}).contains("virtual pointer");
        },
        5000);
}

QProcessEnvironment WaylandDesktop::sessionEnvironment() const {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root + QStringLiteral("/run"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    environment.insert(QStringLiteral("DISPLAY"), m_x11Display);
    environment.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    // No socket is created at this path, so a client looking for the system bus fails to connect
    // and does not reach the machine's own.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + m_root + QStringLiteral("/no-system-bus"));
    return environment;
}

// Returns what swaymsg printed, or nothing if it timed out or failed. Callers take an empty result
// as failure.
QByteArray WaylandDesktop::swaymsg(const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("swaymsg"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

// The point is in layout coordinates, not pixels: the centre is 720, 450 at every scale. Each step
// runs only if the one before it succeeded, so no button is pressed at a place the pointer did not
// reach.
bool WaylandDesktop::click(QPoint point) const {
    const QStringList cursor{QStringLiteral("seat"), QStringLiteral("seat0"), QStringLiteral("cursor")};
    return !swaymsg(cursor + QStringList{QStringLiteral("set"), QString::number(point.x()),
                                         QString::number(point.y())})
                .isEmpty() &&
           !swaymsg(cursor + QStringList{QStringLiteral("press"), QStringLiteral("button1")}).isEmpty() &&
           !swaymsg(cursor + QStringList{QStringLiteral("release"), QStringLiteral("button1")}).isEmpty();
}

QJsonObject WaylandDesktop::visibleWindow(const QString& name) const {
    const QJsonDocument tree =
        QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}));
    // A list of nodes still to visit replaces recursion. If swaymsg failed, it holds one empty
    // object, which matches nothing, and the result is empty.
    QList<QJsonObject> pending{tree.object()};
    while (!pending.isEmpty()) {
        const QJsonObject node = pending.takeLast();
        // A node without a "visible" field counts as not visible.
        if (node.value(QStringLiteral("name")).toString() == name &&
            node.value(QStringLiteral("visible")).toBool())
            return node;
        // Sway keeps floating windows in a list apart from the tiled ones, so both must be
        // followed.
        for (const char* children : {"nodes", "floating_nodes"}) {
            for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
                pending << child.toObject();
        }
    }
    return QJsonObject();
}

QImage WaylandDesktop::screenshot() const {
    const QString path = m_root + QStringLiteral("/shot.png");
    QProcess grim;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root + QStringLiteral("/run"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    grim.setProcessEnvironment(environment);
    grim.start(QStringLiteral("grim"), {path});
    if (!grim.waitForFinished(10000) || grim.exitCode() != 0)
        return QImage();
    // The constructor decodes the whole picture into memory, so the file can go at once and the
    // next call can use the same path.
    QImage image(path);
    QFile::remove(path);
    return image;
}

} // namespace tembrel::test
