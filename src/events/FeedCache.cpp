/*
 * Keeps two files per calendar in a private cache folder: the feed's bytes and a small JSON record
 * of its refreshes. An id is checked before a file name is built from it, and each read, write or
 * removal opens the folder anew and works relative to that descriptor. Nothing is held in memory
 * between calls.
 */
#include "events/FeedCache.h"

#include "model/DataCache.h"
#include "model/PrivateFolder.h"
#include "model/SystemLog.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <unistd.h>

namespace tembrel::FeedCache {

namespace {

constexpr qint64 maxStateBytes = 64 * 1024;

// The ids are the store's random UUIDs; anything else never becomes a file name.
bool isId(const QString& id) {
    // fromString also takes braces and capitals; comparing with the reprinted text leaves one
    // spelling per id, with no slash or dot in it.
    const QUuid uuid = QUuid::fromString(id);
    return !uuid.isNull() && uuid.toString(QUuid::WithoutBraces) == id;
}

std::optional<QByteArray> read(const QString& name, qint64 maxBytes) {
    const FileDescriptor cache = openPrivateFolder(folder());
    if (!cache)
        return std::nullopt;
    QString reason;
    // No bytes and no reason means there is no such file, as before a first refresh, so nothing is
    // logged.
    std::optional<QByteArray> bytes = readRegularFile(cache.get(), name, maxBytes, reason);
    if (!reason.isEmpty())
        systemLog(QStringLiteral("[Calendars] 读取缓存 %1 失败：%2").arg(name, reason));
    return bytes;
}

bool write(const QString& name, const QByteArray& bytes) {
    const FileDescriptor cache = openPrivateFolder(folder());
    if (!cache || !replaceFileAtomically(cache.get(), name, bytes)) {
        systemLog(QStringLiteral("[Calendars] 写入缓存 %1 失败：%2").arg(name, qt_error_string(errno)));
        return false;
    }
    return true;
}

} // namespace

QString folder() {
    return QDir(DataCache::directory()).filePath(QStringLiteral("calendars"));
}

std::optional<QByteArray> readFeed(const QString& id) {
    return isId(id) ? read(id + QStringLiteral(".ics"), maxFeedBytes) : std::nullopt;
}

bool writeFeed(const QString& id, const QByteArray& ics) {
    return isId(id) && write(id + QStringLiteral(".ics"), ics);
}

State readState(const QString& id) {
    // A refused id or a failed read becomes an empty array, which parses to an empty object and so
    // to default fields.
    const std::optional<QByteArray> bytes =
        isId(id) ? read(id + QStringLiteral(".json"), maxStateBytes) : std::nullopt;
    const QJsonObject object = QJsonDocument::fromJson(bytes.value_or(QByteArray())).object();
    State state;
    state.etag = object.value("etag").toString().toLatin1();
    state.lastModified = object.value("lastModified").toString().toLatin1();
    // JSON numbers are read as doubles, exact for whole numbers up to 2^53, far above today's
    // millisecond counts of about 1.7e12.
    state.checkedMsecs = qint64(object.value("checked").toDouble());
    state.updatedMsecs = qint64(object.value("updated").toDouble());
    state.error = object.value("error").toString();
    return state;
}

bool writeState(const QString& id, const State& state) {
    // Latin-1 maps each byte to one character and back, so the validators return from the file
    // unchanged.
    const QJsonObject object{{"etag", QString::fromLatin1(state.etag)},
                             {"lastModified", QString::fromLatin1(state.lastModified)},
                             {"checked", double(state.checkedMsecs)},
                             {"updated", double(state.updatedMsecs)},
                             {"error", state.error}};
    return isId(id) &&
           write(id + QStringLiteral(".json"), QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void remove(const QString& id) {
    const FileDescriptor cache = openPrivateFolder(folder());
    if (!isId(id) || !cache)
        return;
    // Either file may be absent; the results are not looked at, so one missing file does not keep
    // the other.
    for (const QString& name : {id + QStringLiteral(".ics"), id + QStringLiteral(".json")})
        ::unlinkat(cache.get(), QFile::encodeName(name).constData(), 0);
}

} // namespace tembrel::FeedCache
