/*
 * Draws one tab and ties it to the shared selection. A click only sets the state; the look changes
 * when the state's signal comes back, so a selection made from elsewhere shows in the same way.
 * The state is held by reference and must outlive the button.
 */
#include "settings/SettingsTabButton.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "settings/GlyphOverTitle.h"
#include "settings/SettingsTab.h"

#include <QPainter>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal iconTitleSpacing = 3;
constexpr qreal ringInset = 2;

QFont titleFont() {
    return Typography::global.cjk(Chrome::tabLabelSize, CJKWeight::medium);
}

} // namespace

SettingsTabButton::SettingsTabButton(SettingsTab tab, SettingsTabState& state, QWidget* parent)
    : SettingsButton(QAccessible::PageTab, parent), m_tab(tab), m_state(state) {
    setText(tab.title());
    // The raw value is also the title shown, so changing a tab's title changes this name as well:
    // the general tab is settings-tab-通用.
    setObjectName(QStringLiteral("settings-tab-") + tab.rawValue());
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] { m_state.setSelection(m_tab); });
    // Each button reacts to every change, whatever the new tab, because the one losing the
    // selection has to repaint as well as the one gaining it.
    connect(&m_state, &SettingsTabState::selectionChanged, this, [this] {
        update();
        announceStateChange();
    });
}

bool SettingsTabButton::isSelected() const {
    return m_state.selection() == m_tab;
}

QSize SettingsTabButton::sizeHint() const {
    return QSizeF(Chrome::tabWidth, Chrome::tabHeight).toSize();
}

void SettingsTabButton::paintEvent(QPaintEvent*) {
    const SettingsColors palette = colors();
    const bool selected = isSelected();
    const QRectF tile(rect());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An unselected tab paints no background, so whatever is behind the button shows through.
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.surfaceDim);
        painter.drawRoundedRect(tile, Chrome::cardCornerRadius, Chrome::cardCornerRadius);
    }

    const GlyphOverTitle label{m_tab.glyph(), Chrome::tabIconSize, text(), titleFont(), iconTitleSpacing};
    // Centres the icon and title together in height: a label 36 high in a tile of 52 starts 8 from
    // the top. Only the top edge moves, so the full width stays available.
    const qreal top = (tile.height() - label.height()) / 2;
    label.paint(painter, tile.adjusted(0, top, 0, 0), selected ? palette.accent : palette.textSecondary,
                selected ? palette.textPrimary : palette.textSecondary);

    // Negative, unlike the offset the switch passes: the tile fills the whole widget and leaves no
    // room around it for a ring.
    paintFocusRing(painter, tile, Chrome::cardCornerRadius, -ringInset);
}

} // namespace tembrel
