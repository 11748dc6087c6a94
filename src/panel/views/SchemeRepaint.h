#pragma once

class QWidget;

namespace tembrel {

// Repaints the widget whenever the colours it draws in may have changed: when the user picks
// another theme, and when the system's appearance changes (which reaches widgets as a palette
// change).
void repaintOnSchemeChange(QWidget& widget);

} // namespace tembrel
