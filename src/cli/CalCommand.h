#pragma once

#include <QStringList>
#include <QTextStream>

namespace tembrel {

// tembrel cal [YYYY-MM] [--json]: a month grid, this China month without an argument.
int runCalCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace tembrel
