/*
 * Answers the questions about the desktop session with constants, without probing the system.
 */
#include "platform/DesktopSession.h"

namespace tembrel::DesktopSession {

bool isAvailable() {
    return true;
}

bool trayIconsAreSquare() {
    return false;
}

bool hasApplicationMenuBar() {
    return true;
}

} // namespace tembrel::DesktopSession
