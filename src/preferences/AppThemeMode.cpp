#include "preferences/AppThemeMode.h"

#include <QGuiApplication>
#include <QPalette>

namespace tembrel {

ColorScheme AppThemeMode::resolvedColorScheme() const {
    switch (Value(*this)) {
    case light:
        return ColorScheme::light;
    case dark:
        return ColorScheme::dark;
    case system:
        break;
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return ColorScheme::light;
    // Qt 6.4 reports no colour scheme of its own; a palette whose text is lighter than
    // its window is a dark appearance.
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::WindowText).lightnessF() > palette.color(QPalette::Window).lightnessF()
               ? ColorScheme::dark
               : ColorScheme::light;
}

} // namespace tembrel
