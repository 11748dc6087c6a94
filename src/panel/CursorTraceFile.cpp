#include "panel/CursorTraceFile.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tembrel {

namespace {

constexpr mode_t privateFolder = 0700;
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

// Creates what is missing of the folder, private to the user, and checks that the last part is
// a real folder of ours; gives its descriptor, or -1.
int openPrivateFolder(const QString& folder) {
    QString built;
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        built += QLatin1Char('/') + part;
        if (::mkdir(QFile::encodeName(built).constData(), privateFolder) != 0 && errno != EEXIST)
            return -1;
    }
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    if ((info.st_mode & 077) != 0)
        ::fchmod(fd, privateFolder);
    return fd;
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
    const int folder = openPrivateFolder(directory());
    if (folder < 0)
        return;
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
    ::close(folder);
}

} // namespace tembrel
