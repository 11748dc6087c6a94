#pragma once

#include <QStringList>

namespace tembrel {

// Brings the shared service's holiday table up to date before a command prints: the cached
// years, then (unless offline) the downloads of stale years, waited for within their time-outs.
void loadHolidays(bool offline);

// Removes "--offline" from args; true when it was there.
bool takeOfflineOption(QStringList& args);

} // namespace tembrel
