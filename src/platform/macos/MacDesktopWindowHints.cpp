#include "platform/DesktopWindowHints.h"

namespace tembrel::DesktopWindowHints {

// Tool windows never appear in the Dock, and AppKit lets clicks through the fully transparent
// parts of a window that is not opaque.
void skipTaskbar(QWindow&) {}

void setInputRegion(QWindow&, const QRegion&) {}

} // namespace tembrel::DesktopWindowHints
