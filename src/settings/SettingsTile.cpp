#include "settings/SettingsTile.h"

#include "design/SettingsChrome.h"
#include "settings/SettingsSelectionStyle.h"

#include <QPainter>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

// The focus ring sits just inside the tile's outline.
constexpr qreal ringInset = 2.5;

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
    paintSettingsSelection(painter, tile, isSelected(), palette);
    paintContent(painter, tile, palette);

    paintFocusRing(painter, tile, Chrome::cardCornerRadius, -ringInset);
}

} // namespace tembrel
