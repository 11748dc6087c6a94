/*
 * Draws a text key whose fixed size is measured once, in the constructor, from the text, font and
 * padding.
 */
#include "panel/views/TextKey.h"

#include "panel/views/PressFeedback.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tembrel {

TextKey::TextKey(const QString& text, const QFont& font, Palette color, double horizontalPadding,
                 double pressedScale, const QString& label, QWidget* parent)
    : PanelKey(label, parent), m_font(font), m_color(color), m_horizontalPadding(horizontalPadding),
      m_pressFeedback(new PressFeedback(this, pressedScale)) {
    // The text must be set first, because sizeHint() measures text().
    setText(text);
    setFixedSize(sizeHint());
}

QSize TextKey::sizeHint() const {
    const QFontMetricsF metrics(m_font);
    // Rounded up so that the text is not cut: an advance of 23.4 with padding 2 gives 27.4, so 28.
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + 2 * m_horizontalPadding)),
                 int(std::ceil(metrics.height())));
}

void TextKey::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_pressFeedback->apply(painter, rect());
    painter.setFont(m_font);
    painter.setPen(m_color.color(scheme()));
    painter.drawText(QRectF(rect()), Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace tembrel
