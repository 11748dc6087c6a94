/*
 * Carries settings over from an older store into the current one, at most once, guarded by a flag
 * in the current store.
 */
#include "preferences/LegacyDefaultsMigration.h"

namespace tembrel::LegacyDefaultsMigration {

std::unique_ptr<QSettings> openLegacySuite() {
    auto suite = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, legacySuiteName);
    suite->setFallbacksEnabled(false);
    if (suite->status() != QSettings::NoError)
        return nullptr;
    return suite;
}

int migrate(const QSettings& legacy, QSettings& current, const QStringList& keys) {
    if (current.contains(flagKey))
        return 0;
    int copied = 0;
    for (const QString& key : keys) {
        // A value already in the current store wins over the legacy one.
        if (current.contains(key) || !legacy.contains(key))
            continue;
        current.setValue(key, legacy.value(key));
        ++copied;
    }
    // Set after the copying, so an interrupted run can be repeated.
    current.setValue(flagKey, true);
    current.sync();
    return copied;
}

} // namespace tembrel::LegacyDefaultsMigration
