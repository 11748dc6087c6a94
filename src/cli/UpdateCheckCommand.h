#pragma once

#include <QStringList>
#include <QTextStream>

namespace tembrel {

// tembrel update-check [--json] [--feed URL]: one update check against the build's feed (or the
// given http/https feed), printing where it stands and the newer release, if any. Exit status 0
// when up to date or an update is available, 1 when the check failed. Leaves the user's update
// state (last check, dismissed version) untouched.
int runUpdateCheckCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace tembrel
