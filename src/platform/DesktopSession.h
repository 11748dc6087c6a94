#pragma once

namespace tembrel::DesktopSession {

// Whether there is a display for the tray application to show on.
bool isAvailable();

// Whether the desktop's tray draws every icon square (Linux tray hosts), or keeps an
// image's aspect ratio so that the whole date fits (the macOS menu bar).
bool trayIconsAreSquare();

// Whether the desktop shows the application's main menu in a bar of its own (macOS), so
// that the menu's key equivalents work from every window without further binding.
bool hasApplicationMenuBar();

} // namespace tembrel::DesktopSession
