#include "platform/DesktopPreferences.h"

#include <QSettings>

namespace tembrel {

namespace {

// The accessibility display options live in the universal-access preferences domain
// ("com.apple.universalaccess"). Wake-ups are not reported here: the workspace's wake
// notification needs Objective-C, so the options are read again on activation only.
class MacDesktopPreferences : public DesktopPreferences {
public:
    AccessibilityOptions accessibilityOptions() const override {
        const QSettings universalAccess(QStringLiteral("apple.com"), QStringLiteral("universalaccess"));
        return {universalAccess.value(QStringLiteral("reduceMotion"), false).toBool(),
                universalAccess.value(QStringLiteral("reduceTransparency"), false).toBool()};
    }
};

} // namespace

DesktopPreferences& DesktopPreferences::shared() {
    static auto* const instance = new MacDesktopPreferences;
    return *instance;
}

} // namespace tembrel
