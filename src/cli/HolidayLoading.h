#pragma once

#include <QTextStream>
#include <vector>

namespace tembrel {

class CommandInput;

// Brings the shared service's holiday table up to date for the years a command prints: the
// bundled and cached documents, then (without --offline) the download of those of the years that
// have no published days and whose last download did not fail lately, waited for within its
// time-outs. The network libraries are loaded only for such a download. Nothing goes to standard
// error; with --verbose, one line for each year still without days says why.
void loadHolidays(const std::vector<int>& years, const CommandInput& input, QTextStream& err);

} // namespace tembrel
