#include "anniversaries/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tembrel::PrivateFiles {

namespace {

constexpr auto privateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto privateFolder = privateFile | QFileDevice::ExeOwner;

} // namespace

QString baseDirectory(const char* variable, const QString& fallbackUnderHome) {
    const QString configured = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(configured) ? configured : QDir::homePath() + fallbackUnderHome;
}

std::optional<QString> makeFolder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return std::nullopt;
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, privateFolder))
        return QStringLiteral("无法创建文件夹 %1").arg(folder);
    return std::nullopt;
}

std::optional<QString> write(const QString& path, const QByteArray& bytes) {
    if (auto error = makeFolder(QFileInfo(path).path()))
        return error;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(privateFile) ||
        file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("无法写入 %1：%2").arg(path, file.errorString());
    return std::nullopt;
}

} // namespace tembrel::PrivateFiles
