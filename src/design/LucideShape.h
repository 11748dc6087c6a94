#pragma once

#include "design/LucideGlyph.h"

#include <QPainterPath>
#include <QRectF>

namespace tembrel {

// A glyph as a vector path. The canvas is scaled by the rectangle's width / 24 and placed at
// its top-left corner; the height is not used.
class LucideShape {
public:
    constexpr explicit LucideShape(LucideGlyph glyph) : m_glyph(glyph) {}

    QPainterPath path(const QRectF& rect) const;

private:
    LucideGlyph m_glyph;
};

} // namespace tembrel
