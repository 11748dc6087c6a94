#pragma once

#include "settings/SettingsColors.h"

#include <QRectF>

class QPainter;

namespace tembrel {

// The look of a selectable tile (date formats, themes, menu-bar styles): an accent tint
// and a 1.5 accent outline when selected, the surface and a 0.5 border outline when not.
void paintSettingsSelection(QPainter& painter, const QRectF& tile, bool isSelected,
                            const SettingsColors& colors);

} // namespace tembrel
