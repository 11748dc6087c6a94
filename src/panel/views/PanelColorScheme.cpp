/*
 * Reads the theme setting afresh on each call, keeping no copy.
 */
#include "panel/views/PanelColorScheme.h"

#include "preferences/AppSettings.h"

namespace tembrel {

ColorScheme panelColorScheme() {
    return AppSettings::shared().themeMode().resolvedColorScheme();
}

} // namespace tembrel
