#include "platform/DesktopSession.h"

#include <QtGlobal>

namespace tembrel::DesktopSession {

bool isAvailable() {
    // An explicit Qt platform (offscreen, vnc ...) brings its own display.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace tembrel::DesktopSession
