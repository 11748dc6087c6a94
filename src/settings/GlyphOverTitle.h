#pragma once

#include "design/LucideGlyph.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace tembrel {

// An icon over a one-line title, both centred across a column, as the tab buttons and the
// theme tiles show them.
struct GlyphOverTitle {
    LucideGlyph glyph;
    qreal glyphSize;
    QString title;
    QFont font;
    qreal spacing;

    qreal height() const;
    // Drawn from the top of `column`.
    void paint(QPainter& painter, const QRectF& column, const QColor& glyphColor,
               const QColor& titleColor) const;
};

} // namespace tembrel
