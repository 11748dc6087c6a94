#pragma once

#include "design/ColorScheme.h"

#include <QColor>

class QWidget;

namespace tembrel {

// The settings window's colours for one colour scheme.
struct SettingsColors {
    QColor background;
    QColor surface;
    QColor surfaceDim;
    QColor surfacePaper;
    QColor border;
    QColor textPrimary;
    QColor textSecondary;
    QColor textTertiary;
    QColor textControl;
    QColor toggleOff;
    QColor accent;

    explicit SettingsColors(OptionalColorScheme scheme = ColorScheme::light);
};

// The colours travel down the widget tree like an environment value: a widget reads the
// scheme of its nearest ancestor that has one installed, and the light colours outside any.
void setSettingsColors(QWidget* subtree, ColorScheme scheme);
OptionalColorScheme settingsColorScheme(const QWidget* widget);
SettingsColors settingsColors(const QWidget* widget);

} // namespace tembrel
