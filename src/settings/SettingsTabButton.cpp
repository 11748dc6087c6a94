#include "settings/SettingsTabButton.h"

#include "design/LucideImage.h"
#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "settings/SettingsTabState.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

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
    setObjectName(QStringLiteral("settings-tab-") + tab.rawValue());
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] { m_state.setSelection(m_tab); });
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
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.surfaceDim);
        painter.drawRoundedRect(tile, Chrome::cardCornerRadius, Chrome::cardCornerRadius);
    }

    const QFont font = titleFont();
    const qreal textHeight = QFontMetricsF(font).height();
    const qreal top = tile.top() + (tile.height() - Chrome::tabIconSize - iconTitleSpacing - textHeight) / 2;
    const QRectF iconBox(tile.left(), top, tile.width(), Chrome::tabIconSize);
    LucideImage(m_tab.glyph(), Chrome::tabIconSize, selected ? palette.accent : palette.textSecondary)
        .paint(painter, iconBox);
    painter.setFont(font);
    painter.setPen(selected ? palette.textPrimary : palette.textSecondary);
    painter.drawText(QRectF(tile.left(), iconBox.bottom() + iconTitleSpacing, tile.width(), textHeight),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text());

    QPainterPath ring;
    const qreal radius = Chrome::cardCornerRadius - ringInset;
    ring.addRoundedRect(tile.adjusted(ringInset, ringInset, -ringInset, -ringInset), radius, radius);
    paintFocusRing(painter, ring);
}

} // namespace tembrel
