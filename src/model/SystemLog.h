#pragma once

#include <QString>
#include <functional>

namespace tembrel {

// The one diagnostic channel: each call writes exactly one "[Tag] message" line to
// syslog(3) and to standard error. Safe to call from any thread.
void systemLog(const QString& line);

// Whether the lines also go to standard error (on at start). A terminal command turns it off
// where its own output is all the user should read; the system log still gets every line.
void setLogEchoesToStandardError(bool echoes);

// Tests capture the lines instead of (not in addition to) the system log.
// Passing an empty function restores the normal destinations.
using LogSink = std::function<void(const QString& line)>;
void setLogSinkForTesting(LogSink sink);

} // namespace tembrel
