#pragma once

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

} // namespace tembrel::DesktopWindowHints
