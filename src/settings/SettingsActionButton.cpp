/*
 * Paints a text button as a rounded box, in accent colours when it is prominent. The title is kept
 * as the base button's text, which sizeHint() measures and paintEvent() draws in the same font, so
 * the two must keep sharing titleFont(). A new title needs a new layout, while a change of
 * prominence needs just a repaint.
 */
#include "settings/SettingsActionButton.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal paddingH = 10;
constexpr qreal paddingV = 4;
constexpr qreal ringInset = 2;

QFont titleFont() {
    return Typography::global.cjk(Chrome::captionSize, CJKWeight::medium);
}

} // namespace

SettingsActionButton::SettingsActionButton(const QString& title, bool isProminent, QWidget* parent)
    : SettingsButton(QAccessible::Button, parent), m_isProminent(isProminent) {
    setText(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SettingsActionButton::setTitle(const QString& title) {
    // An unchanged title causes no new layout and no announcement to screen readers.
    if (title == text()) {
        return;
    }
    setText(title);
    updateGeometry();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void SettingsActionButton::setProminent(bool isProminent) {
    m_isProminent = isProminent;
    update();
}

QSize SettingsActionButton::sizeHint() const {
    const QFontMetricsF metrics(titleFont());
    // Rounded up before toSize(), which rounds to nearest: a text 40.2 wide plus 20 of padding
    // gives 61, where 60 would be too narrow.
    return QSizeF(std::ceil(metrics.horizontalAdvance(text()) + 2 * paddingH),
                  std::ceil(metrics.height() + 2 * paddingV))
        .toSize();
}

void SettingsActionButton::paintEvent(QPaintEvent*) {
    const SettingsColors palette = colors();
    QColor fill = m_isProminent ? palette.accent : palette.surfaceDim;
    if (m_isProminent) {
        // Only the fill is made translucent; the outline and the text keep the full accent.
        fill.setAlphaF(Chrome::selectedFillOpacity);
    }
    const QColor outline = m_isProminent ? palette.accent : palette.border;
    const QColor ink = m_isProminent ? palette.accent : palette.textControl;
    const qreal line = Chrome::dividerThickness;
    // Half a line inwards, since the pen straddles its path and the outer half would otherwise be
    // clipped at the widget's edge.
    const QRectF edge = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline, line));
    painter.setBrush(fill);
    painter.drawRoundedRect(edge, Chrome::chipRadius, Chrome::chipRadius);
    painter.setFont(titleFont());
    painter.setPen(ink);
    painter.drawText(QRectF(rect()), Qt::AlignCenter | Qt::TextSingleLine, text());

    // The negative offset puts the ring inside the widget, where it is not clipped: its path runs
    // 2 in from the edge.
    paintFocusRing(painter, QRectF(rect()), Chrome::chipRadius, -ringInset);
}

} // namespace tembrel
