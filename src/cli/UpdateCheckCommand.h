#pragma once

#include "cli/Command.h"

namespace tembrel {

// tembrel update-check [--json] [--feed URL]: one update check against the build's feed (or the
// given http/https feed), printing where it stands and the newer release, if any. Exit status 0
// when up to date or an update is available, 1 when the check failed. Leaves the user's update
// state (last check, dismissed version) untouched. The check itself runs in the online module.
extern const Command updateCheckCommand;

} // namespace tembrel
