#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tembrel {

// The reminders already shown, remembered across restarts in a private JSON file
// ({"version": 1, "fired": ["<anniversary id>|<occurrence day>|<days before>", …]}), so that
// each fires once. Keys of occurrences more than a month past are forgotten when it writes.
class FiredReminders {
public:
    explicit FiredReminders(QString path);

    bool contains(const QString& key) const { return m_keys.contains(key); }
    // Remembers the keys and writes the file; false (and a log line) when it could not be written.
    bool add(const QStringList& keys, QDate today);

private:
    QString m_path;
    QSet<QString> m_keys;
};

} // namespace tembrel
