#pragma once

#include "cli/Command.h"

namespace tembrel {

// tembrel anniversaries add|list|remove|next|export: the user's 纪念日 in the store the application
// reads (see AnniversaryStore), from the terminal.
extern const Command anniversariesCommand;

} // namespace tembrel
