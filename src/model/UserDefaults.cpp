/*
 * Opens a settings store with fallbacks off; otherwise a missing key would be looked up in
 * organization-wide and system-wide settings.
 */
#include "model/UserDefaults.h"

namespace tembrel {

std::unique_ptr<QSettings> openUserDefaults() {
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("tembrel"), QStringLiteral("tembrel"));
    store->setFallbacksEnabled(false);
    return store;
}

} // namespace tembrel
