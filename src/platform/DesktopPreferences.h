#pragma once

#include <QObject>

namespace tembrel {

// What the user asked of every application's motion and transparency.
struct AccessibilityOptions {
    bool reduceMotion = false;
    bool reduceTransparency = false;

    friend bool operator==(const AccessibilityOptions&, const AccessibilityOptions&) = default;
};

// The desktop's accessibility settings, read when asked, and the machine's wake from sleep.
class DesktopPreferences : public QObject {
    Q_OBJECT

public:
    static DesktopPreferences& shared();

    // Reads the settings now. What the desktop does not say is off.
    virtual AccessibilityOptions accessibilityOptions() const = 0;

Q_SIGNALS:
    void systemDidWake();

protected:
    DesktopPreferences() = default;
};

} // namespace tembrel
