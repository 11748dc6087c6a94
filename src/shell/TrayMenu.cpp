/*
 * Keeps a menu in the app's chosen theme and lets its actions' shortcuts work while it is open.
 * Construction, a changed theme setting and a changed application palette all lead to
 * applyTheme(), which builds the palette anew from the resolved scheme.
 */
#include "shell/TrayMenu.h"

#include "preferences/AppSettings.h"
#include "settings/SettingsColors.h"

#include <QKeyEvent>

namespace tembrel {

TrayMenu::TrayMenu(QWidget* parent) : QMenu(parent) {
    connect(&AppSettings::shared(), &AppSettings::themeModeChanged, this, &TrayMenu::applyTheme);
    applyTheme();
}

QPalette TrayMenu::menuPalette(ColorScheme scheme) {
    const SettingsColors colors(scheme);
    QPalette palette = settingsPalette(scheme);
    palette.setColor(QPalette::Window, colors.surface);
    palette.setColor(QPalette::Base, colors.surface);
    palette.setColor(QPalette::Button, colors.surface);
    palette.setColor(QPalette::ButtonText, colors.textPrimary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // Must follow the ButtonText line above: setting a role without a group covers the disabled
    // group too.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, colors.textTertiary);
    }
    return palette;
}

void TrayMenu::applyTheme() {
    setPalette(menuPalette(AppSettings::shared().themeMode().resolvedColorScheme()));
}

void TrayMenu::changeEvent(QEvent* event) {
    // With the system theme, follow the desktop when its palette changes.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        // Setting this widget's palette sends it PaletteChange, not ApplicationPaletteChange, so
        // this does not loop.
        applyTheme();
    }
    QMenu::changeEvent(event);
}

void TrayMenu::keyPressEvent(QKeyEvent* event) {
    // Holds key and modifiers together, so Ctrl+Q does not match a plain Q.
    const QKeySequence pressed(event->keyCombination());
    for (QAction* action : actions()) {
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed) {
            close();
            action->trigger();
            return;
        }
    }
    QMenu::keyPressEvent(event);
}

} // namespace tembrel
