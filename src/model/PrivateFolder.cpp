#include "model/PrivateFolder.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tembrel {

namespace {

constexpr mode_t privateFolderMode = 0700;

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

} // namespace tembrel
