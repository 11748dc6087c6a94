#pragma once

#include <QObject>

namespace tembrel {

// The process-wide notifications that tie the shell together. Emitted on the main thread,
// with no arguments.
class AppNotifications : public QObject {
    Q_OBJECT

public:
    static AppNotifications& shared();

Q_SIGNALS:
    // Every assignment to a setting, also of the value it already had.
    void menuBarSettingsDidChange();
    // The 60-second tray tick.
    void menuBarTickDidFire();
    // The update-poll tick.
    void updateTickDidFire();

private:
    AppNotifications() = default;
};

} // namespace tembrel
