#pragma once

#include "cli/Command.h"

namespace tembrel {

// tembrel cal [YYYY-MM] [--json] [--offline] [--verbose]: a month grid, this China month without an argument.
extern const Command calCommand;

} // namespace tembrel
