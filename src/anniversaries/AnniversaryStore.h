#pragma once

#include "anniversaries/Anniversary.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace tembrel {

// The user's anniversaries in $XDG_DATA_HOME/tembrel/anniversaries.json (default
// ~/.local/share/tembrel/), shared by the application and the terminal commands. Writes are
// atomic and private (0600); every read-modify-write holds a lock file, so that two processes
// never drop each other's edits. A damaged file is moved aside as anniversaries.json.damaged-<time>
// and what could be read from it is written back; a file from a later version or one that cannot
// be read is left as it is and the store refuses to write over it.
class AnniversaryStore {
public:
    explicit AnniversaryStore(QString path = defaultPath());
    static QString defaultPath();
    // Where the reminders that have fired are remembered: $XDG_STATE_HOME/tembrel/.
    static QString firedRemindersPath();
    const QString& path() const { return m_path; }

    enum class Status {
        ok,
        recovered, // the file was damaged: kept aside, what could be read was kept
        readOnly,  // unreadable or from a later version: left alone, not written
    };
    struct Contents {
        std::vector<Anniversary> anniversaries;
        Status status = Status::ok;
        QString problem; // for the user; empty when ok
    };
    Contents load() const;

    // Edits the list as the file holds it now and writes it back. The edit gives the reason when
    // it refuses; nothing is written then, nor when the list it leaves is not valid. The result
    // holds the list as stored afterwards and, in `error`, why the change did not happen.
    using Edit = std::function<std::optional<QString>(std::vector<Anniversary>&)>;
    struct Change {
        Contents contents;
        std::optional<QString> error;
    };
    Change modify(const Edit& edit) const;

private:
    Contents loadLocked() const;
    std::optional<QString> write(const std::vector<Anniversary>& anniversaries) const;

    QString m_path;
};

} // namespace tembrel
