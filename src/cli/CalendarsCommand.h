#pragma once

#include "cli/Command.h"

namespace tembrel {

// tembrel calendars add ADDRESS [--name N] | list [--json] | remove NAME | refresh: the calendar
// subscriptions the settings window's 日程 tab shows, in the same file. The work runs in the
// agenda module, loaded once the arguments are known good.
extern const Command calendarsCommand;

} // namespace tembrel
