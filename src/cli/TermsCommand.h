#pragma once

#include "cli/Command.h"

namespace tembrel {

// tembrel terms YYYY [--json]: the 24 solar terms of the year, 小寒 to 冬至, each with its
// instant in Beijing time and the civil day it falls on.
extern const Command termsCommand;

} // namespace tembrel
