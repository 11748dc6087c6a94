#include "platform/DesktopSession.h"

namespace tembrel::DesktopSession {

bool isAvailable() {
    return true;
}

bool trayIconsAreSquare() {
    return false;
}

} // namespace tembrel::DesktopSession
