#pragma once

#include "model/MonthBlock.h"

#include <QJsonObject>

namespace tembrel {

// A month grid as the terminal prints it with --json: index, year, month, title and the weeks
// as arrays of cells.
QJsonObject monthBlockJson(const MonthBlock& block);

} // namespace tembrel
