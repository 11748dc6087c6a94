#pragma once

class QRegion;
class QWindow;

// The desktop window hints on X11: EWMH states for the taskbar and the pager, and the SHAPE
// extension's input region. Each does nothing without Qt's X connection.
namespace tembrel::X11WindowHints {

void skipTaskbar(QWindow& window);
void setInputRegion(QWindow& window, const QRegion& region);

} // namespace tembrel::X11WindowHints
