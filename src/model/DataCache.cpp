#include "model/DataCache.h"

#include "model/SystemLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tembrel::DataCache {

namespace {

QString cacheBase() {
#ifdef Q_OS_DARWIN
    // Kept beside the other application data, where the macOS build has always kept it.
    const QString support = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(support).filePath(QLatin1String(rootDirName) + QLatin1Char('/') +
                                  QLatin1String(cacheDirName));
#else
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return QDir(cache).filePath(QLatin1String(rootDirName));
#endif
}

} // namespace

QString directory() {
    const QString path = cacheBase();
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}

QString fileURL(const QString& name) {
    return QDir(directory()).filePath(name);
}

QString solarTermFileName(int year) {
    return QStringLiteral("solar-term-%1.json").arg(year);
}

QString holidayFileName(int year) {
    return QStringLiteral("holiday-%1.json").arg(year);
}

bool write(const QByteArray& data, const QString& name) {
    QSaveFile file(fileURL(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        systemLog(QStringLiteral("[DataCache] write failed: %1 - %2").arg(name, file.errorString()));
        return false;
    }
    return true;
}

std::optional<QByteArray> read(const QString& name) {
    QFile file(fileURL(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<Date> modificationDate(const QString& name) {
    const QDateTime modified = QFileInfo(fileURL(name)).lastModified();
    if (!modified.isValid())
        return std::nullopt;
    return Date::fromMsecsSinceEpoch(modified.toMSecsSinceEpoch());
}

} // namespace tembrel::DataCache
