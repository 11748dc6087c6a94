#pragma once

namespace tembrel::DesktopSession {

// Whether there is a display for the tray application to show on.
bool isAvailable();

// Whether the desktop's tray draws every icon square (Linux tray hosts), or keeps an
// image's aspect ratio so that the whole date fits (the macOS menu bar).
bool trayIconsAreSquare();

} // namespace tembrel::DesktopSession
