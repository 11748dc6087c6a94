#include "panel/CursorTraceFile.h"

#include "model/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tembrel {

namespace {

constexpr mode_t privateFile = 0600;
// O_NONBLOCK: a FIFO planted in place of the file must not hang the interface.
constexpr int appendFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

QString stateHome() {
    const QString configured = qEnvironmentVariable("XDG_STATE_HOME");
    // XDG base directories must be absolute; a relative one is ignored.
    if (QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + QStringLiteral("/.local/state");
}

// A regular file of ours, opened for appending, or -1.
int openForAppend(int folder, const char* name, bool create) {
    const int fd = ::openat(folder, name, appendFlags | (create ? O_CREAT | O_EXCL : 0), privateFile);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    // A file left readable by others (an older version, a copy) becomes private too.
    if ((info.st_mode & 077) != 0)
        ::fchmod(fd, privateFile);
    return fd;
}

int openOrReplace(int folder) {
    int fd = openForAppend(folder, CursorTraceFile::fileName, false);
    if (fd < 0 && errno == ENOENT)
        fd = openForAppend(folder, CursorTraceFile::fileName, true);
    if (fd < 0) { // something we cannot append to: a link, a folder, a file not ours
        ::unlinkat(folder, CursorTraceFile::fileName, 0);
        fd = openForAppend(folder, CursorTraceFile::fileName, true);
    }
    return fd;
}

void writeAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += n;
    }
}

} // namespace

QString CursorTraceFile::directory() {
    return stateHome() + QStringLiteral("/tembrel");
}

QString CursorTraceFile::path() {
    return directory() + QLatin1Char('/') + QLatin1String(fileName);
}

void CursorTraceFile::append(const QByteArray& bytes) {
    const FileDescriptor privateFolder = openPrivateFolder(directory());
    if (!privateFolder)
        return;
    const int folder = privateFolder.get();
    int fd = openOrReplace(folder);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0 &&
        info.st_size + bytes.size() > rotationBytes) {
        ::close(fd);
        ::renameat(folder, fileName, folder, previousFileName);
        fd = openOrReplace(folder);
    }
    if (fd >= 0) {
        writeAll(fd, bytes);
        ::close(fd);
    }
}

} // namespace tembrel
