#pragma once

#include "anniversaries/AnniversaryStore.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <sys/stat.h>

namespace tembrel {

// The anniversaries as the store holds them, kept current for the application: read again
// whenever the file changes, since the terminal commands write it too. Main thread.
class AnniversaryBook : public QObject {
    Q_OBJECT

public:
    explicit AnniversaryBook(AnniversaryStore store = AnniversaryStore(), QObject* parent = nullptr);
    // The application's, on the user's store; made on first use, on the main thread.
    static AnniversaryBook& shared();

    const std::vector<Anniversary>& anniversaries() const { return m_contents.anniversaries; }
    // What the last read reported (a damaged file kept aside, an unreadable one); empty when fine.
    const QString& problem() const { return m_contents.problem; }
    bool isReadOnly() const { return m_contents.status == AnniversaryStore::Status::readOnly; }
    const AnniversaryStore& store() const { return m_store; }

    // Edits through the store (see AnniversaryStore::modify); nothing, or why it did not happen.
    std::optional<QString> modify(const AnniversaryStore::Edit& edit);

Q_SIGNALS:
    // The list or the problem changed.
    void changed();

private:
    struct FileStamp {
        bool exists = false;
        ino_t inode = 0;
        off_t size = 0;
        qint64 modifiedNsecs = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    FileStamp stampNow() const;
    void reloadIfChanged();
    void take(AnniversaryStore::Contents contents);

    AnniversaryStore m_store;
    AnniversaryStore::Contents m_contents;
    FileStamp m_stamp;
    QFileSystemWatcher m_watcher;
    QTimer m_settle; // a write shows as several folder changes
};

} // namespace tembrel
