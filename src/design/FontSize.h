#pragma once

#include <QFont>

namespace tembrel {

// Sizes in the design are points, and a point is one logical pixel. QFont's point sizes
// are typographic points, so they are scaled by the screen's logical resolution (96 dpi
// on X11, Wayland and Windows, 72 on macOS) to land on the same number of pixels.
void setDesignSize(QFont& font, double size);

// The platform's user-interface font at a design size and weight.
QFont systemFont(double size, QFont::Weight weight);

} // namespace tembrel
