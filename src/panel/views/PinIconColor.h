#pragma once

#include "design/ColorScheme.h"

#include <QColor>

namespace tembrel::PinIconColor {

// The accent while pinned; otherwise ink under the pointer and muted at rest.
QColor resolve(bool pinned, bool hovering, OptionalColorScheme scheme);

} // namespace tembrel::PinIconColor
