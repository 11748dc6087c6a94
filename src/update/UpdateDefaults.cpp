/*
 * Backs the update check's stored facts with a QSettings object that it owns, either the user's
 * own or one handed in.
 */
#include "update/UpdateDefaults.h"

#include "model/UserDefaults.h"

#include <QSettings>

namespace tembrel {

SettingsUpdateDefaults::SettingsUpdateDefaults() : m_settings(openUserDefaults()) {}

SettingsUpdateDefaults::SettingsUpdateDefaults(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings)) {}

// Defined here, where QSettings is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
SettingsUpdateDefaults::~SettingsUpdateDefaults() = default;

QVariant SettingsUpdateDefaults::value(const QString& key) const {
    return m_settings->value(key);
}

void SettingsUpdateDefaults::setValue(const QString& key, const QVariant& value) {
    m_settings->setValue(key, value);
}

} // namespace tembrel
