#pragma once

#include <QImage>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <sys/types.h>

namespace tembrel::test {

// A private Wayland desktop for tests that drive tembrel as a user would: a headless sway
// (pixman renderer, one output with a layout of 1440 × 900 points, XWayland on demand) on a private session
// bus, with waybar at the top as the StatusNotifierItem host. sway refuses to run as root: when the test runs
// as root (as CI does), the desktop and the programs it runs belong to an unprivileged user that is made for
// it. Everything lives in a short folder under /tmp of its own and is stopped and removed when this object
// goes away. Input comes from sway's own seat commands, which need a pointer device: a virtual pointer that
// this object holds.
class WaylandDesktop {
public:
    struct Options {
        double scale = 1;
    };

    explicit WaylandDesktop(Options options);
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    // Empty when the desktop is up, else why it is not.
    QString failure() const { return m_failure; }
    // Whether the failure is a program that is not installed (rather than one that did not start).
    bool toolMissing() const { return m_toolMissing; }

    // A folder for the programs' files (their homes); the desktop's user owns it.
    QString folder() const;
    // The environment a program of the session gets: the display, XWayland, the bus, sway's socket.
    QProcessEnvironment sessionEnvironment() const;
    // Starts `program` in the session as the desktop's user; its output goes to `logFile`.
    std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments,
                                    const QProcessEnvironment& environment, const QString& logFile) const;
    // Gives files made since the start to the desktop's user.
    void handOver(const QString& path) const;

    // sway's reply to `swaymsg ARGUMENTS`, empty when it failed.
    QByteArray swaymsg(const QStringList& arguments) const;
    // A left click at a point of the layout.
    bool click(QPoint point) const;
    // The first node of sway's tree with this name that shows; an empty object when none does.
    QJsonObject visibleWindow(const QString& name) const;
    // The whole output as it shows now (grim), in its own pixels.
    QImage screenshot() const;

private:
    bool startSway(const Options& options);
    bool makePointer();
    QStringList asUser(const QString& program, const QStringList& arguments) const;

    QString m_failure;
    bool m_toolMissing = false;
    QString m_root;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_switchUser = false;
    QString m_busAddress;
    QString m_waylandDisplay;
    QString m_x11Display;
    QString m_swaySocket;
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QProcess> m_sway;
    QLocalSocket m_pointer;
};

} // namespace tembrel::test
