#pragma once

#include "model/Date.h"
#include "model/PrivateFolder.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>
#include <sys/types.h>

namespace tembrel {

// The small on-disk cache of solar-term and holiday years: $XDG_CACHE_HOME/tembrel/ (default
// ~/.cache/tembrel/). The folder is the user's alone (0700) and nothing in it is followed through
// a link: a link, a FIFO, a device or an oversized file in place of a cache file reads as missing
// and is replaced by the next write. Every operation is synchronous and safe from any thread.
namespace DataCache {

inline constexpr auto rootDirName = "tembrel";
// No cache file is larger than the downloads it keeps.
inline constexpr qint64 maxFileBytes = qint64(1) << 20;

// The cache directory, created on demand; a failure to create it is left to the writes to report.
QString directory();
QString fileURL(const QString& name);

// The only file names in the cache: a fixed prefix and a year number, never outside input.
QString solarTermFileName(int year);
QString holidayFileName(int year);

// Atomic: the bytes go to a temporary file that then replaces the target (a link in its place
// is replaced, not followed), and only once every write and the flush to disk succeeded, so a
// crash or a full disk never leaves a torn or empty file. Logs "[DataCache] write failed:
// name - reason" and returns false on failure, keeping the file that was there.
bool write(const QByteArray& data, const QString& name);
// The bytes of a regular file of at most maxFileBytes; nothing when it is missing, and
// nothing with one "[DataCache] read failed: name - reason" line when it is anything else.
std::optional<QByteArray> read(const QString& name);
// The time of a file that read() would accept.
std::optional<Date> modificationDate(const QString& name);

// The system call the writes go through; tests put a full disk in its place. nullptr
// restores write(2).
void setWriteFunctionForTesting(WriteFunction function);

} // namespace DataCache

} // namespace tembrel
