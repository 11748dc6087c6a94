/*
 * Keeps small named files in one private cache folder. Reads, writes and time queries open the
 * folder afresh and work relative to that descriptor, so the folder's path is not resolved again
 * midway. Failure comes back as false or an empty optional, and a failed write also logs its
 * reason. The replaceable write function is the only state shared between calls.
 */
#include "model/DataCache.h"

#include "model/PrivateFolder.h"
#include "model/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <atomic>
#include <cerrno>
#include <fcntl.h>

namespace tembrel::DataCache {

namespace {

std::atomic<WriteFunction> writeFunction{nullptr};

QString cacheBase() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return QDir(cache).filePath(QLatin1String(rootDirName));
}

// Reads errno, so call it straight after the failed operation, before another call can overwrite
// it.
QString systemError() {
    return qt_error_string(errno);
}

void logFailure(const char* operation, const QString& name, const QString& reason) {
    systemLog(QStringLiteral("[DataCache] %1 failed: %2 - %3").arg(QLatin1String(operation), name, reason));
}

} // namespace

QString directory() {
    const QString path = cacheBase();
    // Called for its effect of creating the folder; the descriptor is dropped and a failure
    // ignored.
    openPrivateFolder(path);
    return path;
}

QString fileURL(const QString& name) {
    return QDir(directory()).filePath(name);
}

QString solarTermFileName(int year) {
    return QStringLiteral("solar-term-%1.json").arg(year);
}

QString holidayFileName(int year) {
    return QStringLiteral("holiday-%1.json").arg(year);
}

bool write(const QByteArray& data, const QString& name) {
    const FileDescriptor folder = openPrivateFolder(cacheBase());
    if (!folder) {
        logFailure("write", name, QStringLiteral("the cache folder: ") + systemError());
        return false;
    }
    if (!replaceFileAtomically(folder.get(), name, data, writeFunction.load())) {
        logFailure("write", name, systemError());
        return false;
    }
    return true;
}

std::optional<QByteArray> read(const QString& name) {
    const FileDescriptor folder = openPrivateFolder(cacheBase());
    if (!folder)
        return std::nullopt; // nothing to read; the next write says why
    QString reason;
    std::optional<QByteArray> bytes = readRegularFile(folder.get(), name, maxFileBytes, reason);
    // A missing file leaves the reason empty, so an ordinary cache miss is not logged.
    if (!reason.isEmpty())
        logFailure("read", name, reason);
    return bytes;
}

std::optional<Date> modificationDate(const QString& name) {
    const FileDescriptor folder = openPrivateFolder(cacheBase());
    struct stat info {};
    // AT_SYMLINK_NOFOLLOW examines a link itself, not its target; unreadableEntry() gets the same
    // size limit as read().
    if (!folder ||
        ::fstatat(folder.get(), QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        unreadableEntry(info, maxFileBytes))
        return std::nullopt;
    const struct timespec modified = info.st_mtim;
    // Whole milliseconds, the rest cut off: 5 s and 1,999,999 ns give 5001.
    return Date::fromMsecsSinceEpoch(qint64(modified.tv_sec) * 1000 + modified.tv_nsec / 1000000);
}

void setWriteFunctionForTesting(WriteFunction function) {
    writeFunction.store(function);
}

} // namespace tembrel::DataCache
