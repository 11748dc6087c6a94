#pragma once

#include "design/ColorScheme.h"

#include <QRectF>

class QPainter;

namespace tembrel {

// The pin button's round cap: raised while unpinned (light top edge, dark bottom, a shadow
// under it), sunken while pinned (dark top, light bottom, no shadow); pressing deepens either.
struct PinSurface {
    bool pinned;
    bool pressed;
    OptionalColorScheme scheme;

    // The cap fills the circle inscribed in `rect`.
    void paint(QPainter& painter, const QRectF& rect) const;
};

} // namespace tembrel
