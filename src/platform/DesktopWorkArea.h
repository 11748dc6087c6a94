#pragma once

#include <QRect>

class QScreen;

namespace tembrel::DesktopWorkArea {

// The part of `screen` that windows may use, without the desktop's own panels and bars, in
// Qt's screen coordinates. Qt's available geometry where the window system publishes one; under
// XWayland on sway, which tells X11 clients nothing of its bars, sway's own figure.
QRect available(const QScreen& screen);

} // namespace tembrel::DesktopWorkArea
