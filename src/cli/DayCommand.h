#pragma once

#include <QStringList>
#include <QTextStream>

namespace tembrel {

// tembrel day YYYY-MM-DD [YYYY-MM-DD] [--json]: the facts of one day or of each day of an
// inclusive range, one line per day.
int runDayCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace tembrel
