#pragma once

#include "cli/Command.h"

namespace tembrel {

// tembrel agenda [FROM [TO]] [--json] [--local] [--offline]: the visible calendars' occurrences
// on those days (YYYY-MM-DD, both included; today when none is given), in agenda order, placed in
// China's civil time unless --local. Stale copies are refreshed first unless --offline.
extern const Command agendaCommand;

} // namespace tembrel
