#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tembrel::PrivateFiles {

// An XDG base directory ("XDG_DATA_HOME", "/.local/share"); a relative path in the variable is
// ignored, as the base directory rules say.
QString baseDirectory(const char* variable, const QString& fallbackUnderHome);

// Creates the folder, readable by the user only, unless it exists; gives the reason it could not.
std::optional<QString> makeFolder(const QString& folder);

// Replaces the file atomically with one readable by the user only (0600), making its folder
// first; gives the reason it could not.
std::optional<QString> write(const QString& path, const QByteArray& bytes);

} // namespace tembrel::PrivateFiles
