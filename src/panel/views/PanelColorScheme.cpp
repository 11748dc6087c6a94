#include "panel/views/PanelColorScheme.h"

#include "app/AppSettings.h"

namespace tembrel {

ColorScheme panelColorScheme() {
    return AppSettings::shared().themeMode().resolvedColorScheme();
}

} // namespace tembrel
