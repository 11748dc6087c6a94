#pragma once

#include "panel/views/PinMorphPath.h"

#include <QColor>
#include <QRectF>
#include <vector>

class QPainter;

namespace tembrel {

// The pin glyph at a point of its morph: at progress 0 a plain pin, at 1 a pin struck through,
// the outline opening where the strike crosses it.
struct PinMorphIcon {
    double progress; // clamped to 0 … 1
    double size;
    QColor color;

    // What is stroked, in order; the slash only once it has begun.
    std::vector<PinMorphPath> pieces() const;
    // Stroked in a size × size frame centred in `bounds`.
    void paint(QPainter& painter, const QRectF& bounds) const;
};

} // namespace tembrel
