#pragma once

namespace tembrel::DesktopSession {

// Whether there is a display for the tray application to show on.
bool isAvailable();

} // namespace tembrel::DesktopSession
