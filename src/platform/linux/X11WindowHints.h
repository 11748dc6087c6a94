#pragma once

class QRegion;
class QString;
class QWindow;

// The desktop window hints on X11: EWMH states for the taskbar and the pager, and the SHAPE
// extension's input region. Each does nothing without Qt's X connection.
namespace tembrel::X11WindowHints {

void skipTaskbar(QWindow& window);
void setInputRegion(QWindow& window, const QRegion& region);
// The name the window manager gives itself (_NET_WM_NAME of its _NET_SUPPORTING_WM_CHECK
// window); empty without one.
QString windowManagerName();

} // namespace tembrel::X11WindowHints
