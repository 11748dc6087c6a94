/*
 * Collects default-application IDs by walking a list of folders and, in each, a list of file
 * names. The order of both lists is the order of preference, and the result keeps it. Files are
 * read anew at each call.
 */
#include "platform/linux/XdgMimeDefaults.h"

#include "platform/linux/KeyFile.h"

#include <QDir>
#include <QStandardPaths>

namespace tembrel::XdgMimeDefaults {

namespace {

// "XDG_CURRENT_DESKTOP=ubuntu:GNOME" gives the files ubuntu-mimeapps.list and gnome-mimeapps.list.
QStringList listFileNames() {
    QStringList names;
    const QString desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    for (const QString& desktop : desktops.split(u':', Qt::SkipEmptyParts))
        names.append(desktop.toLower() + QStringLiteral("-mimeapps.list"));
    // Always present, so an unset XDG_CURRENT_DESKTOP still leaves one name to look for.
    names.append(QStringLiteral("mimeapps.list"));
    return names;
}

QStringList searchFolders() {
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& dataDir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(QDir(dataDir).filePath(QStringLiteral("applications")));
    return folders;
}

// The IDs that one list file gives the type in its [Default Applications] group.
QStringList defaultsIn(const QString& path, const QString& mimeType) {
    const auto ids =
        KeyFile::value(KeyFile::readText(path), QStringLiteral("Default Applications"), mimeType);
    return ids ? ids->split(u';', Qt::SkipEmptyParts) : QStringList();
}

} // namespace

QStringList defaultApplications(const QString& mimeType) {
    QStringList ids;
    const QStringList folders = searchFolders();
    const auto collect = [&](const QStringList& fileNames) {
        // Folders are the outer loop: a plain mimeapps.list in an earlier folder outranks a
        // desktop's own list in a later one.
        for (const QString& folder : folders) {
            for (const QString& name : fileNames) {
                for (const QString& id : defaultsIn(QDir(folder).filePath(name), mimeType)) {
                    const QString trimmed = id.trimmed();
                    // The first mention fixes the rank: "a;b" followed by "b;c" gives a, b, c.
                    if (!trimmed.isEmpty() && !ids.contains(trimmed))
                        ids.append(trimmed);
                }
            }
        }
    };
    collect(listFileNames());
    // A second pass, so defaults.list in the first folder still ranks below mimeapps.list in the
    // last.
    collect({QStringLiteral("defaults.list")});
    return ids;
}

} // namespace tembrel::XdgMimeDefaults
