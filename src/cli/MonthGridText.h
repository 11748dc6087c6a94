#pragma once

#include "model/MonthBlock.h"

#include <QString>

namespace tembrel {

// A month as a Monday-first grid for a terminal: the title, the weekday header, and for each
// week a line of day numbers with their 休/班 marks over a line of lunar texts. With highlight,
// weekend days and today are set off with terminal escape codes.
QString monthGridText(const MonthBlock& block, bool highlight);

} // namespace tembrel
