/*
 * Draws one piece of text in a given font and theme colour and tells the layout how much room it
 * needs. The wrap or single choice made at construction steers both: wrapping text reports a
 * height for a given width and paints with word wrap, while single-line text is fitted to the
 * current width at each paint.
 */
#include "settings/SettingsText.h"

#include "settings/SettingsAccessible.h"
#include "settings/SettingsTextFit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <limits>

namespace tembrel {

namespace {

constexpr int unboundedHeight = std::numeric_limits<int>::max() / 2;

QSizeF wrappedSize(const QFont& font, const QString& text, qreal width) {
    return QFontMetricsF(font)
        .boundingRect(QRectF(0, 0, width, unboundedHeight), Qt::TextWordWrap, text)
        .size();
}

} // namespace

SettingsText::SettingsText(QString text, QFont font, ColorRole color, Lines lines, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_font(std::move(font)), m_color(color), m_lines(lines) {
    installSettingsAccessibility();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(m_lines == Lines::wrap);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SettingsText::setText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    // The size hints are computed from the text, so the layout has to ask for them again; a
    // repaint alone would keep the old size.
    updateGeometry();
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void SettingsText::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

QSize SettingsText::sizeHint() const {
    const QFontMetricsF metrics(m_font);
    // Nothing wraps at this width, so a wrapping text hints at its longest line between explicit
    // breaks. The height returned is one line; heightForWidth gives the real one.
    const qreal width = m_lines == Lines::wrap ? wrappedSize(m_font, m_text, unboundedHeight).width()
                                               : metrics.horizontalAdvance(m_text);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height()))};
}

QSize SettingsText::minimumSizeHint() const {
    const QFontMetricsF metrics(m_font);
    // A single line may shrink and truncate; a wrapping text may break anywhere.
    const qreal width = m_lines == Lines::single ? metrics.horizontalAdvance(QStringLiteral("…"))
                                                 : metrics.averageCharWidth() * 2;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height()))};
}

int SettingsText::heightForWidth(int width) const {
    const qreal lineHeight = QFontMetricsF(m_font).height();
    // The floor keeps an empty text one line tall, and rounding up avoids clipping: 32.8 becomes
    // 33.
    return static_cast<int>(std::ceil(std::max(lineHeight, wrappedSize(m_font, m_text, width).height())));
}

void SettingsText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(settingsColors(this).*m_color);
    if (m_lines == Lines::wrap) {
        painter.setFont(m_font);
        painter.drawText(rect(), static_cast<int>(m_alignment | Qt::TextWordWrap), m_text);
        return;
    }
    // For an advance of 100 in a width of 90, the first step scales the font by 90 / 100 × 0.99 =
    // 0.891. An advance of 200 would need 0.4455, is held at 0.8 and ends in an ellipsis.
    const FittedText fitted = fitText(m_text, m_font, width());
    painter.setFont(fitted.font);
    painter.drawText(rect(), static_cast<int>(m_alignment | Qt::TextSingleLine), fitted.text);
}

} // namespace tembrel
