#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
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

} // namespace tembrel
