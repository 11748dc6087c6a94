#pragma once

#include "anniversaries/Anniversary.h"
#include "model/Date.h"

#include <QByteArray>
#include <QDate>
#include <vector>

namespace tembrel {

// The anniversaries' iCalendar export. So that the executable keeps to QtCore and no other command
// maps libical, it lives in the private module "ics" (built from src/ics), which only
// `tembrel anniversaries export` loads.
struct IcsFunctions {
    // See AnniversaryCalendarExport::icsCalendar.
    QByteArray (*anniversaryCalendar)(const std::vector<Anniversary>& anniversaries, QDate from, int years,
                                      Date stamp);
};

// What the module exports: a function of this name returning its functions.
inline constexpr char icsModuleName[] = "ics";
inline constexpr char icsModuleSymbol[] = "tembrel_ics_functions";
using IcsModuleEntry = const IcsFunctions* (*)();

// The loaded module's functions; nullptr after a log line when it cannot be loaded.
const IcsFunctions* icsFunctions();

} // namespace tembrel
