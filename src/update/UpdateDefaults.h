#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace tembrel {

// What the update check keeps beside the user's settings.
struct UpdateKeys {
    // When a check last read the feed (a QDateTime): the next one is due a day later.
    static inline const QString lastCheckDate = QStringLiteral("updateLastCheckDate");
    static inline const QString dismissedVersion = QStringLiteral("updateDismissedVersion"); // a version text
    // The last finished check, shown again after a restart until the next one: a JSON text with
    // "checkedAt", "outcome" (available, upToDate, failed) and the release or the reason.
    static inline const QString lastCheckResult = QStringLiteral("updateLastCheckResult");
};

// Where those facts are kept.
class UpdateDefaults {
public:
    virtual ~UpdateDefaults() = default;
    virtual QVariant value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
};

// A settings store; the default constructor takes the user's own (openUserDefaults), the one
// the settings live in.
class SettingsUpdateDefaults : public UpdateDefaults {
public:
    SettingsUpdateDefaults();
    explicit SettingsUpdateDefaults(std::unique_ptr<QSettings> settings);
    ~SettingsUpdateDefaults() override;

    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;

private:
    std::unique_ptr<QSettings> m_settings;
};

// Kept for the life of the object only: for one-off checks that must leave the user's
// state alone.
class MemoryUpdateDefaults : public UpdateDefaults {
public:
    QVariant value(const QString& key) const override { return m_values.value(key); }
    void setValue(const QString& key, const QVariant& value) override { m_values.insert(key, value); }

private:
    QHash<QString, QVariant> m_values;
};

} // namespace tembrel
