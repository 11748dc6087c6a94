/*
 * Looks up the agenda module's exported entry function and calls it for the function table,
 * passing on nullptr when the lookup finds none.
 */
#include "cli/AgendaModule.h"

#include "cli/PrivateModule.h"

namespace tembrel {

const AgendaFunctions* agendaFunctions() {
    const auto entry = PrivateModule::entry<AgendaModuleEntry>(agendaModuleName, agendaModuleSymbol);
    return entry ? entry() : nullptr;
}

} // namespace tembrel
