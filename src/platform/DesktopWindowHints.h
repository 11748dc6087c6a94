#pragma once

class QPoint;
class QRegion;
class QWindow;

// What a floating window asks of the desktop beyond Qt's window flags. Where the window
// system has no such hint, asking does nothing.
namespace tembrel::DesktopWindowHints {

// Keeps the window off the taskbar and the pager. Call before the window is first shown.
void skipTaskbar(QWindow& window);

// Lets the pointer fall through everything outside `region` (the window's logical
// coordinates) to what lies behind, while the window still draws there. An empty region
// gives the whole window back to the pointer. A window that gets a new native window must
// ask again.
void setInputRegion(QWindow& window, const QRegion& region);

// Whether the desktop rather than the window moves a floating window: on Wayland, and under
// the X11 bridge of wlroots compositors (sway and others), which puts a managed window back in
// the middle whenever it asks to move. A window dragged by a handle of its own then hands the
// drag to the desktop (QWindow::startSystemMove).
bool desktopMovesWindows();

// Keeps a window that was just shown at `origin` (its top-left in Qt's screen coordinates)
// where asking Qt for the geometry is not enough: sway centres every new floating window,
// X11 and Wayland alike, and is asked through its IPC to move it. Elsewhere it does nothing.
// Call after each show.
void keepAt(QWindow& window, QPoint origin);

} // namespace tembrel::DesktopWindowHints
