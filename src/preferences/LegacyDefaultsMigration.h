#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

namespace tembrel::LegacyDefaultsMigration {

inline const QString legacySuiteName = QStringLiteral("com.pondrix.macos");
// Its presence, whatever its value, means the migration has run for this user.
inline const QString flagKey = QStringLiteral("didMigrateFromLegacySuite");

// The legacy store, opened for reading; nullptr when it exists but cannot be read.
std::unique_ptr<QSettings> openLegacySuite();

// Copies each key that the current store lacks and the legacy one holds, value and type
// unchanged, then sets the flag (also when nothing was copied). Returns how many keys
// were copied; 0 without any change once the flag is present.
int migrate(const QSettings& legacy, QSettings& current, const QStringList& keys);

} // namespace tembrel::LegacyDefaultsMigration
