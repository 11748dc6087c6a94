/*
 * Looks up the settings colours for a scheme and passes the scheme down a widget tree inside the
 * palette. setSettingsColors() writes it at the top of a subtree, and settingsColors() reads it
 * back from any widget below by its Window colour. That role therefore carries the scheme:
 * settingsPalette() must go on filling it with the background colour that settingsColorScheme()
 * compares against.
 */
#include "settings/SettingsColors.h"

#include "design/SettingsPalette.h"

#include <QWidget>

namespace tembrel {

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
      accent(Constants::SettingsPalette::accent.color(scheme)),
      windowEdge(Constants::SettingsPalette::windowEdge.color(scheme)) {}

QPalette settingsPalette(ColorScheme scheme) {
    const SettingsColors colors(scheme);
    QPalette palette;
    // Without a colour group, setColor() fills the active, inactive and disabled groups alike, so
    // the scheme still reads correctly in an inactive window or a disabled widget.
    palette.setColor(QPalette::Window, colors.background);
    palette.setColor(QPalette::Base, colors.background);
    palette.setColor(QPalette::WindowText, colors.textPrimary);
    palette.setColor(QPalette::Text, colors.textPrimary);
    palette.setColor(QPalette::Button, colors.surfaceDim);
    palette.setColor(QPalette::ButtonText, colors.textControl);
    palette.setColor(QPalette::Light, colors.surface);
    palette.setColor(QPalette::Midlight, colors.surfaceDim);
    palette.setColor(QPalette::Mid, colors.border);
    palette.setColor(QPalette::Dark, colors.toggleOff);
    palette.setColor(QPalette::Shadow, colors.border);
    palette.setColor(QPalette::Highlight, colors.accent);
    return palette;
}

void setSettingsColors(QWidget* subtree, ColorScheme scheme) {
    subtree->setPalette(settingsPalette(scheme));
}

ColorScheme settingsColorScheme(const QWidget* widget) {
    // An exact match with the dark background; any other colour counts as light. The two
    // backgrounds must differ, or light widgets would be taken for dark ones.
    return widget->palette().color(QPalette::Window) == Constants::SettingsPalette::background.dark
               ? ColorScheme::dark
               : ColorScheme::light;
}

SettingsColors settingsColors(const QWidget* widget) {
    // Worked out anew at each call, so a widget that asks while painting follows a changed palette
    // without being told.
    return SettingsColors(settingsColorScheme(widget));
}

} // namespace tembrel
