#pragma once

#include <QTextStream>
#include <QUrl>

namespace tembrel {

// One update check against feed (the build's own feed when empty) that leaves the user's update
// state untouched, printed as text or as one JSON object; exit status 0 when up to date or an
// update is available, 1 when the check failed.
int checkForUpdate(const QUrl& feed, bool json, QTextStream& out);

} // namespace tembrel
