#include "settings/SettingsColors.h"

#include "design/SettingsPalette.h"

#include <QVariant>
#include <QWidget>

namespace tembrel {

namespace {

constexpr const char* schemeProperty = "tembrelSettingsColorScheme";

} // namespace

SettingsColors::SettingsColors(OptionalColorScheme scheme)
    : background(Constants::SettingsPalette::background.color(scheme)),
      surface(Constants::SettingsPalette::surface.color(scheme)),
      surfaceDim(Constants::SettingsPalette::surfaceDim.color(scheme)),
      surfacePaper(Constants::SettingsPalette::surfacePaper.color(scheme)),
      border(Constants::SettingsPalette::border.color(scheme)),
      textPrimary(Constants::SettingsPalette::textPrimary.color(scheme)),
      textSecondary(Constants::SettingsPalette::textSecondary.color(scheme)),
      textTertiary(Constants::SettingsPalette::textTertiary.color(scheme)),
      textControl(Constants::SettingsPalette::textControl.color(scheme)),
      toggleOff(Constants::SettingsPalette::toggleOff.color(scheme)),
      accent(Constants::SettingsPalette::accent.color(scheme)) {}

void setSettingsColors(QWidget* subtree, ColorScheme scheme) {
    subtree->setProperty(schemeProperty, static_cast<int>(scheme));
    subtree->update();
}

OptionalColorScheme settingsColorScheme(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant value = w->property(schemeProperty);
        if (value.isValid()) {
            return static_cast<ColorScheme>(value.toInt());
        }
    }
    return std::nullopt;
}

SettingsColors settingsColors(const QWidget* widget) {
    return SettingsColors(settingsColorScheme(widget));
}

} // namespace tembrel
