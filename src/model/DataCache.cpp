#include "model/DataCache.h"

#include "model/PrivateFolder.h"
#include "model/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tembrel::DataCache {

namespace {

std::atomic<WriteFunction> writeFunction{nullptr};

QString cacheBase() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return QDir(cache).filePath(QLatin1String(rootDirName));
}

QString systemError() {
    return qt_error_string(errno);
}

void logFailure(const char* operation, const QString& name, const QString& reason) {
    systemLog(QStringLiteral("[DataCache] %1 failed: %2 - %3").arg(QLatin1String(operation), name, reason));
}

// Why an entry of the folder is no cache file, or nothing when it is a usable one.
std::optional<QString> unusable(const struct stat& info) {
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("a symbolic link, not followed");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("not a regular file");
    if (info.st_size > maxFileBytes)
        return QStringLiteral("%1 bytes, more than the %2 a cache file may have")
            .arg(info.st_size)
            .arg(maxFileBytes);
    return std::nullopt;
}

} // namespace

QString directory() {
    const QString path = cacheBase();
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
    const QByteArray path = QFile::encodeName(name);
    struct stat info {};
    if (::fstatat(folder.get(), path.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            logFailure("read", name, systemError());
        return std::nullopt;
    }
    if (const auto reason = unusable(info)) {
        logFailure("read", name, *reason);
        return std::nullopt;
    }
    // Checked again on the open file, which cannot be swapped any more; O_NONBLOCK so that
    // a FIFO put there meanwhile cannot hang the caller.
    const FileDescriptor file(
        ::openat(folder.get(), path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file || ::fstat(file.get(), &info) != 0) {
        logFailure("read", name, systemError());
        return std::nullopt;
    }
    if (const auto reason = unusable(info)) {
        logFailure("read", name, *reason);
        return std::nullopt;
    }
    // One byte more than the file had, to see it grow past the cap while it is being read.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > maxFileBytes) {
                logFailure("read", name, QStringLiteral("more than %1 bytes").arg(maxFileBytes));
                return std::nullopt;
            }
            bytes.resize(std::min(done * 2, qsizetype(maxFileBytes) + 1));
        }
        const ssize_t n = ::read(file.get(), bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            logFailure("read", name, systemError());
            return std::nullopt;
        }
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

std::optional<Date> modificationDate(const QString& name) {
    const FileDescriptor folder = openPrivateFolder(cacheBase());
    struct stat info {};
    if (!folder ||
        ::fstatat(folder.get(), QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        unusable(info))
        return std::nullopt;
    const struct timespec modified = info.st_mtim;
    return Date::fromMsecsSinceEpoch(qint64(modified.tv_sec) * 1000 + modified.tv_nsec / 1000000);
}

void setWriteFunctionForTesting(WriteFunction function) {
    writeFunction.store(function);
}

} // namespace tembrel::DataCache
