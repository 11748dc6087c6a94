/*
 * Measures and paints a glyph with a one-line title below it; height() gives the room that paint()
 * fills from the top of the column.
 */
#include "settings/GlyphOverTitle.h"

#include "design/LucideImage.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tembrel {

// For example, a glyph of 20, a spacing of 4 and a font height of 15 give 39.
qreal GlyphOverTitle::height() const {
    return glyphSize + spacing + QFontMetricsF(font).height();
}

// Only the column's position and width are used, so the caller must reserve height() itself.
void GlyphOverTitle::paint(QPainter& painter, const QRectF& column, const QColor& glyphColor,
                           const QColor& titleColor) const {
    const QRectF glyphBox(column.left(), column.top(), column.width(), glyphSize);
    LucideImage(glyph, glyphSize, glyphColor).paint(painter, glyphBox);
    painter.setFont(font);
    painter.setPen(titleColor);
    painter.drawText(
        QRectF(column.left(), glyphBox.bottom() + spacing, column.width(), QFontMetricsF(font).height()),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, title);
}

} // namespace tembrel
