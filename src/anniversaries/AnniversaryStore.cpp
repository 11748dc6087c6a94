/*
 * Keeps the anniversary list in one JSON file that several processes may use. load and modify take
 * a lock file beside it and read through loadLocked, which also sets a damaged file aside and
 * writes back the entries it could read. modify edits that fresh list, so a change builds on what
 * another process last wrote. When the file cannot be locked, read or set aside, the contents are
 * read-only and modify writes nothing.
 */
#include "anniversaries/AnniversaryStore.h"

#include "anniversaries/AnniversaryFormat.h"
#include "anniversaries/PrivateFiles.h"
#include "model/SystemLog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <variant>

namespace tembrel {

namespace {

constexpr int lockWaitMsecs = 3000;
// Hundreds of anniversaries take a few hundred kilobytes.
constexpr qint64 maxFileBytes = qint64(4) << 20;

void log(const QString& message) {
    systemLog(QStringLiteral("[Anniversaries] ") + message);
}

// A name beside the file that no earlier damaged copy took.
QString asideName(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = QStringLiteral("%1.damaged-%2").arg(path, stamp);
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = QStringLiteral("%1.damaged-%2-%3").arg(path, stamp).arg(n);
    return candidate;
}

QString lockFailure(const QLockFile& lock, const QString& path) {
    return lock.error() == QLockFile::LockFailedError
               ? QStringLiteral("纪念日文件正被另一个 tembrel 使用：%1").arg(path)
               : QStringLiteral("无法锁定纪念日文件：%1.lock").arg(path);
}

// The file's bytes, or why they cannot be read. Only a regular file of a sane size is read, so
// that a FIFO or a device put in its place cannot hang or flood the reader.
std::variant<QByteArray, QString> readWhole(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("不是普通文件");
    if (info.size() > maxFileBytes)
        return QStringLiteral("文件大于 %1 字节").arg(maxFileBytes);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    // One byte more than allowed is asked for, so that a file which grew after the size test is
    // still noticed.
    QByteArray bytes = file.read(maxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (bytes.size() > maxFileBytes)
        return QStringLiteral("文件大于 %1 字节").arg(maxFileBytes);
    return bytes;
}

AnniversaryStore::Contents readOnly(const QString& problem) {
    log(problem);
    return {{}, AnniversaryStore::Status::readOnly, problem};
}

} // namespace

AnniversaryStore::AnniversaryStore(QString path) : m_path(std::move(path)) {}

QString AnniversaryStore::defaultPath() {
    return PrivateFiles::baseDirectory("XDG_DATA_HOME", QStringLiteral("/.local/share")) +
           QStringLiteral("/tembrel/anniversaries.json");
}

QString AnniversaryStore::firedRemindersPath() {
    return PrivateFiles::baseDirectory("XDG_STATE_HOME", QStringLiteral("/.local/state")) +
           QStringLiteral("/tembrel/anniversary-reminders.json");
}

AnniversaryStore::Contents AnniversaryStore::load() const {
    // An absent file is an empty list. Returning before the lock also means that the folder need
    // not exist for a mere read.
    if (!QFileInfo::exists(m_path))
        return {};
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMsecs))
        return readOnly(lockFailure(lock, m_path));
    return loadLocked();
}

// The caller must hold the lock, since a damaged file is renamed and rewritten here.
AnniversaryStore::Contents AnniversaryStore::loadLocked() const {
    // Asked again because another process may have set the file aside while this one waited for
    // the lock.
    if (!QFileInfo::exists(m_path))
        return {};
    const std::variant<QByteArray, QString> bytes = readWhole(m_path);
    if (const auto* error = std::get_if<QString>(&bytes))
        return readOnly(QStringLiteral("无法读取纪念日文件 %1：%2").arg(m_path, *error));

    AnniversaryFormat::Decoded decoded = AnniversaryFormat::decode(std::get<QByteArray>(bytes));
    if (decoded.newerVersion)
        return readOnly(
            QStringLiteral("纪念日文件 %1 由更新版本的 tembrel 写入，本版本不会改动它").arg(m_path));
    if (decoded.problems.isEmpty())
        return {std::move(decoded.anniversaries), Status::ok, {}};

    // The rename comes before the write, so the damaged bytes survive whole under the new name. If
    // it fails, the contents are read-only and modify leaves the file as it is.
    const QString aside = asideName(m_path);
    if (!QFile::rename(m_path, aside))
        return readOnly(
            QStringLiteral("纪念日文件 %1 已损坏，也无法另存：%2").arg(m_path, decoded.problems.first()));
    QString problem = QStringLiteral("纪念日文件已损坏（%1），原文件另存为 %2；读出 %3 条")
                          .arg(decoded.problems.join(QStringLiteral("；")), aside)
                          .arg(decoded.anniversaries.size());
    // With nothing recovered no file is written; the next load finds none and starts from an empty
    // list.
    if (!decoded.anniversaries.empty()) {
        if (auto error = write(decoded.anniversaries))
            problem += QStringLiteral("，但未能写回：") + *error;
    }
    log(problem);
    return {std::move(decoded.anniversaries), Status::recovered, problem};
}

AnniversaryStore::Change AnniversaryStore::modify(const Edit& edit) const {
    // The folder comes first because the lock file is created in it; when that fails, tryLock is
    // skipped.
    std::optional<QString> failure = PrivateFiles::makeFolder(QFileInfo(m_path).path());
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!failure && !lock.tryLock(lockWaitMsecs))
        failure = lockFailure(lock, m_path);
    if (failure)
        return {readOnly(*failure), failure};
    Change change{loadLocked(), std::nullopt};
    if (change.contents.status == Status::readOnly) {
        change.error = change.contents.problem;
        return change;
    }
    // The edit runs on a copy: if it refuses, its result is invalid or the write fails, the
    // contents returned are still those that were read.
    std::vector<Anniversary> edited = change.contents.anniversaries;
    change.error = edit(edited);
    // The whole list is checked, because a repeated name or identifier would make the next load
    // treat the file as damaged.
    if (!change.error)
        change.error = validationError(edited);
    if (!change.error)
        change.error = write(edited);
    if (!change.error)
        change.contents.anniversaries = std::move(edited);
    return change;
}

std::optional<QString> AnniversaryStore::write(const std::vector<Anniversary>& anniversaries) const {
    std::optional<QString> error = PrivateFiles::write(m_path, AnniversaryFormat::encode(anniversaries));
    if (error)
        log(*error);
    return error;
}

} // namespace tembrel
