#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tembrel::KeyFile {

// The freedesktop key-file format ("[Group]" headers over "key=value" lines) shared by desktop
// entries, mimeapps.list and the INI files of KDE and GTK. Each reader applies its own rules for
// localised keys and escapes on top.
struct Entry {
    QString key;   // as written, with any "[locale]" or KDE "[$i]" mark
    QString value; // trimmed, escapes left as written
};

// The file's text as UTF-8; empty when it cannot be read.
QString readText(const QString& path);
// The key=value lines of every "[group]" section, in file order; blank and comment lines skipped.
QList<Entry> groupEntries(const QString& text, const QString& group);
// The value of the first `key` (compared as written, case-sensitive) in "[group]".
std::optional<QString> value(const QString& text, const QString& group, const QString& key);

} // namespace tembrel::KeyFile
