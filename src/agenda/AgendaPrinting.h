#pragma once

#include "cli/AgendaModule.h"

namespace tembrel {

// tembrel agenda (see cli/AgendaModule.h): refreshes the stale visible calendars unless offline,
// then prints their occurrences; returns the exit status.
int printAgenda(const AgendaRequest& request, QTextStream& out, QTextStream& err);

} // namespace tembrel
