/*
 * Paints one icon in a fixed square, looking its colour up at each paint so that it follows the
 * scheme.
 */
#include "settings/SettingsGlyph.h"

#include "design/LucideImage.h"

#include <QPainter>
#include <cmath>

namespace tembrel {

SettingsGlyph::SettingsGlyph(LucideGlyph glyph, qreal size, SettingsText::ColorRole color, QWidget* parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_color(color) {
    // Rounded up so that a fractional size, say 15.5, gets 16 pixels and is not clipped.
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SettingsGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    LucideImage(m_glyph, m_size, settingsColors(this).*m_color).paint(painter, QRectF(rect()));
}

} // namespace tembrel
