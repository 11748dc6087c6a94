/*
 * Keeps the set of reminder keys already shown, read from a JSON file once at construction and
 * written back whole by each add(). Lookups use only the set in memory. The day inside each key
 * decides how long it is kept, so the key layout made by ReminderPlanner::key matters here too.
 */
#include "anniversaries/FiredReminders.h"

#include "anniversaries/PrivateFiles.h"
#include "model/SystemLog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tembrel {

namespace {

constexpr int formatVersion = 1;
constexpr int keptDays = 31;

QDate occurrenceDay(const QString& key) {
    return QDate::fromString(key.section(QLatin1Char('|'), 1, 1), Qt::ISODate);
}

} // namespace

FiredReminders::FiredReminders(QString path) : m_path(std::move(path)) {
    QFile file(m_path);
    if (!file.exists())
        return;
    const QJsonDocument json =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
    const QJsonValue fired = json.object().value(QStringLiteral("fired"));
    // A file that did not open or parse ends up here as well: its version reads as 0.
    if (json.object().value(QStringLiteral("version")).toInt() != formatVersion || !fired.isArray()) {
        // Only what has been shown is lost: today's reminders may show once more.
        systemLog(QStringLiteral("[Anniversaries] reminder state unreadable, starting afresh: ") + m_path);
        return;
    }
    for (const QJsonValue& key : fired.toArray())
        m_keys.insert(key.toString());
}

bool FiredReminders::add(const QStringList& keys, QDate today) {
    for (const QString& key : keys)
        m_keys.insert(key);
    const QDate oldest = today.addDays(-keptDays);
    QJsonArray kept;
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        // With today at 2026-10-26 the limit is 2026-09-25, and an occurrence on that day still
        // stays. A key without a readable day gives an invalid date, which sorts before every
        // valid one, so it is dropped.
        if (occurrenceDay(*it) < oldest) {
            it = m_keys.erase(it);
            continue;
        }
        kept.append(*it);
        ++it;
    }
    const QJsonObject root{{QStringLiteral("version"), formatVersion}, {QStringLiteral("fired"), kept}};
    if (auto error = PrivateFiles::write(m_path, QJsonDocument(root).toJson(QJsonDocument::Compact))) {
        systemLog(QStringLiteral("[Anniversaries] ") + *error);
        // The keys stay in memory, so they still count as fired during this run, and the next
        // add() writes them again.
        return false;
    }
    return true;
}

} // namespace tembrel
