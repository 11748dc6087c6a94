#pragma once

#include "cli/Command.h"

namespace tembrel {

// tembrel holidays [YYYY] [--json] [--offline] [--verbose]: the year's holiday arrangement as the
// dataset gives it (each holiday with its days off and make-up working days) and where it came
// from: the copy built in, the cache, or a download just now.
extern const Command holidaysCommand;

} // namespace tembrel
