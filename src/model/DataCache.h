#pragma once

#include "model/Date.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tembrel {

// The small on-disk cache of solar-term and holiday years. Linux: $XDG_CACHE_HOME/tembrel/
// (default ~/.cache/tembrel/); macOS: ~/Library/Application Support/tembrel/cache/.
// Every operation is synchronous and safe from any thread.
namespace DataCache {

inline constexpr auto rootDirName = "tembrel";
inline constexpr auto cacheDirName = "cache";

// The cache directory, created on demand; a failure to create it is left to the writes to report.
QString directory();
QString fileURL(const QString& name);

// The only file names in the cache: a fixed prefix and a year number, never outside input.
QString solarTermFileName(int year);
QString holidayFileName(int year);

// Atomic: the bytes go to a temporary file that then replaces the target, so a crash never
// leaves a torn file. Logs "[DataCache] write failed: ..." and returns false on failure.
bool write(const QByteArray& data, const QString& name);
std::optional<QByteArray> read(const QString& name);
std::optional<Date> modificationDate(const QString& name);

} // namespace DataCache

} // namespace tembrel
