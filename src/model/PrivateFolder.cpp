#include "model/PrivateFolder.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tembrel {

namespace {

constexpr mode_t privateFolderMode = 0700;

std::atomic<unsigned> temporaryCounter{0};

bool writeAll(int fd, const QByteArray& data, WriteFunction write) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.constData() + done, std::size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) { // no progress and no reason: never spin on it
            errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// A new file beside the target, which no other thread or process picked.
std::pair<FileDescriptor, QByteArray> createTemporary(int folder, const QString& name) {
    for (;;) {
        const QByteArray temporary = QFile::encodeName(
            QStringLiteral(".%1.%2.%3.tmp").arg(name).arg(::getpid()).arg(temporaryCounter.fetch_add(1)));
        FileDescriptor fd(::openat(folder, temporary.constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd || errno != EEXIST)
            return {std::move(fd), temporary};
    }
}

} // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    // Dropping a descriptor on a failure path must not hide that failure's errno.
    const int failure = errno;
    close();
    errno = failure;
}

bool FileDescriptor::close() {
    if (m_fd < 0)
        return true;
    // Linux releases the descriptor even when close fails, so it is never retried.
    return ::close(std::exchange(m_fd, -1)) == 0;
}

FileDescriptor openPrivateFolder(const QString& path) {
    QString built;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        built += QLatin1Char('/') + part;
        if (::mkdir(QFile::encodeName(built).constData(), privateFolderMode) != 0 && errno != EEXIST)
            return {};
    }
    FileDescriptor folder(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder)
        return {};
    struct stat info {};
    if (::fstat(folder.get(), &info) != 0)
        return {};
    if (info.st_uid != ::geteuid()) {
        errno = EPERM;
        return {};
    }
    if ((info.st_mode & 077) != 0 && ::fchmod(folder.get(), privateFolderMode) != 0)
        return {};
    return folder;
}

bool replaceFileAtomically(int folder, const QString& name, const QByteArray& bytes, WriteFunction write) {
    auto [file, temporary] = createTemporary(folder, name);
    if (!file)
        return false;
    // fsync and close report what the disk refused after write(2) took the bytes.
    const bool written =
        writeAll(file.get(), bytes, write ? write : ::write) && ::fsync(file.get()) == 0 && file.close() &&
        ::renameat(folder, temporary.constData(), folder, QFile::encodeName(name).constData()) == 0;
    if (!written) {
        const int failure = errno;
        ::unlinkat(folder, temporary.constData(), 0);
        errno = failure;
    }
    return written;
}

std::optional<QString> unreadableEntry(const struct stat& info, qint64 maxBytes) {
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("a symbolic link, not followed");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("not a regular file");
    if (info.st_size > maxBytes)
        return QStringLiteral("%1 bytes, more than the %2 a cache file may have")
            .arg(info.st_size)
            .arg(maxBytes);
    return std::nullopt;
}

std::optional<QByteArray> readRegularFile(int folder, const QString& name, qint64 maxBytes, QString& reason) {
    reason.clear();
    const QByteArray path = QFile::encodeName(name);
    struct stat info {};
    if (::fstatat(folder, path.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            reason = qt_error_string(errno);
        return std::nullopt;
    }
    if (const auto why = unreadableEntry(info, maxBytes)) {
        reason = *why;
        return std::nullopt;
    }
    // Checked again on the open file, which cannot be swapped any more; O_NONBLOCK so that
    // a FIFO put there meanwhile cannot hang the caller.
    const FileDescriptor file(
        ::openat(folder, path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file || ::fstat(file.get(), &info) != 0) {
        reason = qt_error_string(errno);
        return std::nullopt;
    }
    if (const auto why = unreadableEntry(info, maxBytes)) {
        reason = *why;
        return std::nullopt;
    }
    // One byte more than the file had, to see it grow past the cap while it is being read.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > maxBytes) {
                reason = QStringLiteral("more than %1 bytes").arg(maxBytes);
                return std::nullopt;
            }
            bytes.resize(std::min(done * 2, qsizetype(maxBytes) + 1));
        }
        const ssize_t n = ::read(file.get(), bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason = qt_error_string(errno);
            return std::nullopt;
        }
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

} // namespace tembrel
