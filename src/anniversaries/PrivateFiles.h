#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tembrel::PrivateFiles {

// An XDG base directory ("XDG_DATA_HOME", "/.local/share"); a relative path in the variable is
// ignored, as the base directory rules say.
QString baseDirectory(const char* variable, const QString& fallbackUnderHome);

// Makes the folder, or what is missing of it, the user's alone (see openPrivateFolder); gives
// the reason it could not.
std::optional<QString> makeFolder(const QString& folder);

// Replaces the file atomically with one of the user's alone (0600) in a private folder (see
// replaceFileAtomically); gives the reason it could not, the earlier file kept.
std::optional<QString> write(const QString& path, const QByteArray& bytes);

} // namespace tembrel::PrivateFiles
