#pragma once

#include <QSettings>
#include <memory>

namespace tembrel {

// The user's own settings store, shared by the settings and the update check: per user, native
// format, no system-wide fallbacks.
std::unique_ptr<QSettings> openUserDefaults();

} // namespace tembrel
