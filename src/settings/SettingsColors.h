#pragma once

#include "design/ColorScheme.h"

#include <QColor>
#include <QPalette>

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
    QColor windowEdge;

    explicit SettingsColors(OptionalColorScheme scheme = ColorScheme::light);
};

// The scheme travels down the widget tree in the palette, as Qt hands it to children: the
// stock parts left in the window (the scroll bar) paint with its roles, and our own widgets
// read the scheme from its window colour. Outside any such palette they are light.
QPalette settingsPalette(ColorScheme scheme);
void setSettingsColors(QWidget* subtree, ColorScheme scheme);
ColorScheme settingsColorScheme(const QWidget* widget);
SettingsColors settingsColors(const QWidget* widget);

} // namespace tembrel
