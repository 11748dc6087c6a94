#include "settings/SettingsTile.h"

#include "design/SettingsChrome.h"

#include <QPainter>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

// The focus ring sits just inside the tile's outline.
constexpr qreal ringInset = 2.5;

// An accent tint and a 1.5 accent outline when selected, the surface and a 0.5 border
// outline when not.
void paintSelection(QPainter& painter, const QRectF& tile, bool isSelected, const SettingsColors& colors) {
    QColor fill = isSelected ? colors.accent : colors.surface;
    if (isSelected) {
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
    painter.drawRoundedRect(edge, Chrome::cardCornerRadius - half, Chrome::cardCornerRadius - half);
    painter.restore();
}

} // namespace

SettingsTile::SettingsTile(std::function<bool()> isSelected, std::function<void()> choose, QWidget* parent)
    : SettingsButton(QAccessible::RadioButton, parent), m_isSelected(std::move(isSelected)) {
    connect(this, &QAbstractButton::clicked, this, [this, choose = std::move(choose)] {
        choose();
        announceStateChange();
    });
}

void SettingsTile::paintEvent(QPaintEvent*) {
    const SettingsColors palette = colors();
    const QRectF tile = QRectF(rect());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSelection(painter, tile, isSelected(), palette);
    paintContent(painter, tile, palette);

    paintFocusRing(painter, tile, Chrome::cardCornerRadius, -ringInset);
}

} // namespace tembrel
