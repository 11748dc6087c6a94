#pragma once

#include "platform/DesktopPreferences.h"
#include "platform/linux/AccessibilityHints.h"

namespace tembrel {

// Reads the settings portal (which carries GNOME's and KDE's own keys as well as the common
// ones) and, for what it leaves open or when there is no portal, KDE's kdeglobals and GTK's
// settings.ini. Wake-ups come from logind's PrepareForSleep signal.
class LinuxDesktopPreferences : public DesktopPreferences {
    Q_OBJECT

public:
    LinuxDesktopPreferences();

    AccessibilityOptions accessibilityOptions() const override;

private Q_SLOTS:
    void onPrepareForSleep(bool goingToSleep);

private:
    static AccessibilityHints portalHints();
    static AccessibilityHints fileHints();
};

} // namespace tembrel
