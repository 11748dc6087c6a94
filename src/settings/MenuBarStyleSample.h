#pragma once

#include "design/ColorScheme.h"
#include "design/MenuBarStyle.h"
#include "settings/SettingsColors.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace tembrel {

// A preview of the tray item's text in a style, centred in `bounds`: plain text, an
// inverted chip (white in the dark scheme, black in the light one) or an outline. The text
// shrinks to 80 % before it is truncated.
struct MenuBarStyleSample {
    QString text;
    MenuBarStyle style;
    qreal fontSize;

    // The sample's natural height.
    qreal height() const;
    void paint(QPainter& painter, const QRectF& bounds, ColorScheme scheme,
               const SettingsColors& colors) const;
};

} // namespace tembrel
