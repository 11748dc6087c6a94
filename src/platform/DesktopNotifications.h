#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace tembrel {

// A notice for the desktop's notification area.
struct DesktopNotice {
    QString summary;
    QString body;    // plain text
    QString appIcon; // an icon name of the theme or an absolute file path; empty: the application's
};

// Shows notices through the desktop (org.freedesktop.Notifications on Linux). Main thread.
class DesktopNotifications {
public:
    virtual ~DesktopNotifications() = default;

    // Whether the desktop took the notice: true once the notification service accepted it,
    // false (with one log line) when none answered or it refused. Called later from the event
    // loop, never after this object is gone.
    using Outcome = std::function<void(bool shown)>;
    virtual void show(const DesktopNotice& notice, Outcome outcome = {}) = 0;

    // The desktop's, on the session bus.
    static std::unique_ptr<DesktopNotifications> create();
};

} // namespace tembrel
