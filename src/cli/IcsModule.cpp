/*
 * Gets the module's functions by calling its entry point, or null without one.
 */
#include "cli/IcsModule.h"

#include "cli/PrivateModule.h"

namespace tembrel {

const IcsFunctions* icsFunctions() {
    const auto entry = PrivateModule::entry<IcsModuleEntry>(icsModuleName, icsModuleSymbol);
    return entry ? entry() : nullptr;
}

} // namespace tembrel
