#pragma once

namespace tembrel::DesktopSession {

// Whether there is a display for the tray application to show on.
bool isAvailable();

// Whether the session's display server is a Wayland compositor, whatever Qt runs on in it.
bool isWayland();

// Whether that compositor is sway, whose IPC (SWAYSOCK) tells what Wayland does not: where
// its bars leave room, and moving a window.
bool isSway();

// Picks Qt's platform for the tray application; call before the application object exists.
// In a Wayland session with XWayland the application runs as an X11 client: an X11 window may
// stand where it asks, beside the tray icon, which Wayland leaves to the compositor. Under sway,
// which places a window for a client that asks through its IPC, and without XWayland, it runs
// on Wayland itself; there it is sharp on scaled outputs, which XWayland under sway is not.
// A QT_QPA_PLATFORM of the user's own is kept.
void chooseQtPlatform();
// Once the application object exists: drops the choice from the environment, so that the
// programs tembrel starts choose for themselves, and says in one log line when the panel cannot
// stand at the tray (Qt runs on Wayland, on a compositor other than sway) and why.
void qtPlatformChosen();

// Whether the pointer's position (QCursor::pos) is known wherever the pointer is. Not under
// XWayland, which learns it only over X11 windows, nor on Wayland, which tells a client only
// over its own windows.
bool tracksPointerEverywhere();

} // namespace tembrel::DesktopSession
