/*
 * Finds the base folders and writes files into private folders, reporting a failure as a message
 * for the user and success as nullopt. The folder is opened first and the file replaced through
 * its descriptor.
 */
#include "anniversaries/PrivateFiles.h"

#include "model/PrivateFolder.h"

#include <QDir>
#include <QFileInfo>

namespace tembrel::PrivateFiles {

namespace {

// Reads errno, so call it directly after the failure, before something else changes it.
QString folderError(const QString& folder) {
    return QStringLiteral("无法使用文件夹 %1：%2").arg(folder, qt_error_string(errno));
}

} // namespace

QString baseDirectory(const char* variable, const QString& fallbackUnderHome) {
    const QString configured = qEnvironmentVariable(variable);
    // An unset variable reads as empty, which is not absolute, so it takes the fallback too. The
    // fallback is appended as it is and must begin with a slash.
    return QDir::isAbsolutePath(configured) ? configured : QDir::homePath() + fallbackUnderHome;
}

std::optional<QString> makeFolder(const QString& folder) {
    if (!openPrivateFolder(folder))
        return folderError(folder);
    return std::nullopt;
}

std::optional<QString> write(const QString& path, const QByteArray& bytes) {
    const QFileInfo file(path);
    const FileDescriptor folder = openPrivateFolder(file.path());
    if (!folder)
        return folderError(file.path());
    if (!replaceFileAtomically(folder.get(), file.fileName(), bytes))
        return QStringLiteral("无法写入 %1：%2").arg(path, qt_error_string(errno));
    return std::nullopt;
}

} // namespace tembrel::PrivateFiles
