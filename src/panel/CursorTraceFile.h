#pragma once

#include <QByteArray>
#include <QString>

namespace tembrel {

// The cursor trace, kept in the user's own state folder ($XDG_STATE_HOME/tembrel, by default
// ~/.local/state/tembrel) rather than in a folder every user can write to, so that no one
// else can plant a link there that turns our appends onto another file. The folder is the
// user's alone (0700), the file too (0600), and neither is followed through a symbolic link.
// Once the file passes rotationBytes it becomes cursor.log.1 (replacing the one before) and
// a fresh file starts. Errors are silent: the trace is a diagnostic and never matters more
// than the cursor itself. Main thread only.
class CursorTraceFile {
public:
    static constexpr qint64 rotationBytes = qint64(1) << 20;
    static constexpr const char* fileName = "cursor.log";
    static constexpr const char* previousFileName = "cursor.log.1";

    static QString directory();
    static QString path();

    // Appends the bytes as they are; a file that cannot be opened is replaced by a new one.
    static void append(const QByteArray& bytes);
};

} // namespace tembrel
