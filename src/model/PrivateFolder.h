#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>

namespace tembrel {

// A POSIX file descriptor that closes itself.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // Closes now; false (errno set) when the system reports an error, such as a delayed write
    // failure.
    bool close();

private:
    int m_fd = -1;
};

// A folder of the user's alone, for files no one else may plant links or files in. What is
// missing of the path is made with mode 0700; the last part must be a real folder (never
// followed through a link) owned by the user, and loses any group or other access it had.
// An invalid descriptor with errno set (ENOTDIR/ELOOP for a link, EPERM for a folder of
// another user) on failure.
FileDescriptor openPrivateFolder(const QString& path);

// The write(2) the file writes go through; tests put a full disk in its place.
using WriteFunction = ssize_t (*)(int fd, const void* bytes, std::size_t count);

// Replaces the folder's entry `name` by a file of the user's alone (0600) holding the bytes,
// atomically: they go to a new temporary file beside it, which replaces the entry (a link in its
// place is replaced, not followed) only once every write and the flush to disk succeeded, so a
// crash or a full disk never leaves a torn or empty file. False with errno set on failure; the
// earlier file is kept and the temporary one removed.
bool replaceFileAtomically(int folder, const QString& name, const QByteArray& bytes,
                           WriteFunction write = nullptr);

// Why a folder entry (as fstatat without following links sees it) is not a file to read: a link, a
// FIFO, a device or anything above maxBytes; nothing when it is one.
std::optional<QString> unreadableEntry(const struct stat& info, qint64 maxBytes);

// The bytes of the folder's entry `name` when it is a regular file of at most maxBytes, never
// followed through a link and opened without blocking, so that a FIFO, /dev/zero or a huge file
// put in its place can neither hang nor flood the reader. Nothing otherwise: `reason` stays empty
// for a missing file and says why, in one line, for anything else.
std::optional<QByteArray> readRegularFile(int folder, const QString& name, qint64 maxBytes, QString& reason);

} // namespace tembrel
