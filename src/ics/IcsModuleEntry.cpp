// The entry point of the ics module (see cli/IcsModule.h), the one symbol it exports.
#include "cli/IcsModule.h"
#include "ics/AnniversaryCalendarExport.h"

extern "C" const tembrel::IcsFunctions* tembrel_ics_functions() {
    static constexpr tembrel::IcsFunctions functions{tembrel::AnniversaryCalendarExport::icsCalendar};
    return &functions;
}
