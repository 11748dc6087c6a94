#pragma once

#include "cli/Command.h"

namespace tembrel {

// tembrel day YYYY-MM-DD [YYYY-MM-DD] [--json] [--offline] [--verbose]: the facts of one day or of each day
// of an inclusive range, one line per day.
extern const Command dayCommand;

} // namespace tembrel
