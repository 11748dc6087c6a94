#pragma once

#include "design/ColorScheme.h"

namespace tembrel {

// The scheme every panel view resolves its colours against: the user's theme, or the
// system's appearance when the theme follows the system.
ColorScheme panelColorScheme();

} // namespace tembrel
