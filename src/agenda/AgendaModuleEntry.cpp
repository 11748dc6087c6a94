// The entry point of the agenda module (see cli/AgendaModule.h), the one symbol it exports.
#include "agenda/AgendaPrinting.h"
#include "agenda/CalendarCommands.h"
#include "cli/AgendaModule.h"

extern "C" const tembrel::AgendaFunctions* tembrel_agenda_functions() {
    namespace commands = tembrel::CalendarCommands;
    static constexpr tembrel::AgendaFunctions functions{commands::add, commands::list, commands::remove,
                                                        commands::refresh, tembrel::printAgenda};
    return &functions;
}
