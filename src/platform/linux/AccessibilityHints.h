#pragma once

#include "platform/DesktopPreferences.h"

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace tembrel {

// What one source of desktop settings says; a source may say nothing about either option.
struct AccessibilityHints {
    std::optional<bool> reduceMotion;
    std::optional<bool> reduceTransparency;

    // Takes from `other` what this does not know yet.
    void fillFrom(const AccessibilityHints& other);
    AccessibilityOptions resolved() const;
};

// From the settings portal's ReadAll answer (namespace → key → value).
AccessibilityHints hintsFromPortal(const QMap<QString, QVariantMap>& settings);
// From the text of KDE's kdeglobals.
AccessibilityHints hintsFromKdeGlobals(const QString& text);
// From the text of a GTK settings.ini.
AccessibilityHints hintsFromGtkSettings(const QString& text);

} // namespace tembrel
