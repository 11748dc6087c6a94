#pragma once

#include "design/LucideGlyph.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace tembrel {

// A glyph stroked at a size and colour: lines of size × strokeWidth / 24 points with round caps
// and joins, in a size × size frame centred in the given bounds.
struct LucideImage {
    LucideGlyph glyph;
    double size;
    QColor color;
    double strokeWidth = 2; // in canvas units

    LucideImage(LucideGlyph glyph_, double size_, QColor color_, double strokeWidth_ = 2)
        : glyph(glyph_), size(size_), color(color_), strokeWidth(strokeWidth_) {}

    // The size × size frame, centred in `bounds`.
    QRectF frame(const QRectF& bounds) const;
    void paint(QPainter& painter, const QRectF& bounds) const;
};

} // namespace tembrel
