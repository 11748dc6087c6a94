#pragma once

#include "design/ColorScheme.h"
#include "design/ZoneTint.h"

#include <QRectF>

class QPainter;

namespace tembrel {

// The white veil that lightens one zone of the panel: its area filled with the tint's veil
// colour for the scheme.
struct ZoneVeil {
    Constants::ZoneTint tint;
    OptionalColorScheme colorScheme;

    void paint(QPainter& painter, const QRectF& rect) const;
};

} // namespace tembrel
