#include "anniversaries/AnniversaryBook.h"

#include "anniversaries/PrivateFiles.h"
#include "model/SystemLog.h"

#include <QFile>
#include <QFileInfo>

namespace tembrel {

namespace {

constexpr int settleMsecs = 150;

} // namespace

AnniversaryBook::AnniversaryBook(AnniversaryStore store, QObject* parent)
    : QObject(parent), m_store(std::move(store)) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMsecs);
    connect(&m_settle, &QTimer::timeout, this, &AnniversaryBook::reloadIfChanged);
    // The folder, not the file: every write replaces the file by another.
    const QString folder = QFileInfo(m_store.path()).path();
    if (auto error = PrivateFiles::makeFolder(folder); error || !m_watcher.addPath(folder))
        systemLog(QStringLiteral("[Anniversaries] changes by other programs are not seen: ") +
                  error.value_or(folder));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle, qOverload<>(&QTimer::start));
    m_contents = m_store.load();
    m_stamp = stampNow();
}

AnniversaryBook& AnniversaryBook::shared() {
    static auto* const book = new AnniversaryBook; // lives as long as the process
    return *book;
}

std::optional<QString> AnniversaryBook::modify(const AnniversaryStore::Edit& edit) {
    AnniversaryStore::Change change = m_store.modify(edit);
    m_stamp = stampNow();
    take(std::move(change.contents));
    return change.error;
}

AnniversaryBook::FileStamp AnniversaryBook::stampNow() const {
    struct stat info {};
    if (::stat(QFile::encodeName(m_store.path()).constData(), &info) != 0)
        return {};
#ifdef Q_OS_DARWIN
    const struct timespec modified = info.st_mtimespec;
#else
    const struct timespec modified = info.st_mtim;
#endif
    return {true, info.st_ino, info.st_size, qint64(modified.tv_sec) * 1'000'000'000 + modified.tv_nsec};
}

// The lock file comes and goes with every read, so only a different file counts as a change;
// the stamp is taken after reading, since reading a damaged file writes what it kept.
void AnniversaryBook::reloadIfChanged() {
    if (stampNow() == m_stamp)
        return;
    AnniversaryStore::Contents contents = m_store.load();
    m_stamp = stampNow();
    take(std::move(contents));
}

void AnniversaryBook::take(AnniversaryStore::Contents contents) {
    const bool same = contents.anniversaries == m_contents.anniversaries &&
                      contents.problem == m_contents.problem && contents.status == m_contents.status;
    m_contents = std::move(contents);
    if (!same)
        Q_EMIT changed();
}

} // namespace tembrel
