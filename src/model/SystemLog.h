#pragma once

#include <QString>
#include <functional>

namespace tembrel {

// The one diagnostic channel: each call writes exactly one "[Tag] message" line to
// syslog(3) and to standard error. Safe to call from any thread.
void systemLog(const QString& line);

// Tests capture the lines instead of (not in addition to) the system log.
// Passing an empty function restores the normal destinations.
using LogSink = std::function<void(const QString& line)>;
void setLogSinkForTesting(LogSink sink);

} // namespace tembrel
