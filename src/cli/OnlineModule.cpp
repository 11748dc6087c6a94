/*
 * Resolves the online module's entry point by name and calls it for its function table.
 */
#include "cli/OnlineModule.h"

#include "cli/PrivateModule.h"

namespace tembrel {

const OnlineFunctions* onlineFunctions() {
    const auto entry = PrivateModule::entry<OnlineModuleEntry>(onlineModuleName, onlineModuleSymbol);
    return entry ? entry() : nullptr;
}

} // namespace tembrel
