/*
 * Paints the background and outline of a tile in two passes, a fill over the full tile and then a
 * stroke drawn just inside its edge. The caller's painter gets its pen, brush and hints back at
 * the end, so content can be painted on top afterwards.
 */
#include "settings/SettingsSelectionStyle.h"

#include "design/SettingsChrome.h"

#include <QPainter>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

void paintSettingsSelection(QPainter& painter, const QRectF& tile, bool isSelected,
                            const SettingsColors& colors) {
    QColor fill = isSelected ? colors.accent : colors.surface;
    if (isSelected) {
        // Only the fill is made translucent; the outline takes the accent colour as it is.
        fill.setAlphaF(Chrome::selectedFillOpacity);
    }
    const qreal lineWidth = isSelected ? Chrome::selectedStrokeWidth : Chrome::unselectedStrokeWidth;
    QPen outline(isSelected ? colors.accent : colors.border, lineWidth, Qt::SolidLine, Qt::FlatCap,
                 Qt::MiterJoin);
    outline.setMiterLimit(10);
    // The stroke is centred on the edge; keep all of it inside the tile.
    const qreal half = lineWidth / 2;
    const QRectF edge = tile.adjusted(half, half, -half, -half);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, Chrome::cardCornerRadius, Chrome::cardCornerRadius);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    // The radius shrinks with the inset so that the stroke's outer edge follows the fill's corner:
    // with a radius of 8 and a line of 1.5, the stroke's centre runs at 7.25 and its outer edge at
    // 8.
    painter.drawRoundedRect(edge, Chrome::cardCornerRadius - half, Chrome::cardCornerRadius - half);
    painter.restore();
}

} // namespace tembrel
