/*
 * Paints a border-coloured line below an empty band; the widget's fixed height holds both, and
 * clicks pass through to whatever lies beneath.
 */
#include "settings/SettingsHairline.h"

#include "design/SettingsChrome.h"
#include "settings/SettingsColors.h"

#include <QPainter>
#include <cmath>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

SettingsHairline::SettingsHairline(qreal topMargin, QWidget* parent)
    : QWidget(parent), m_topMargin(topMargin) {
    // Rounded up so that a fractional sum does not cut the line off: a margin of 7.5 with a
    // thickness of 1 gives 9, not 8.
    setFixedHeight(static_cast<int>(std::ceil(m_topMargin + Chrome::dividerThickness)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SettingsHairline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRectF(0, m_topMargin, width(), Chrome::dividerThickness), settingsColors(this).border);
}

SettingsGroupSeparator::SettingsGroupSeparator(QWidget* parent)
    : SettingsHairline(Chrome::groupSeparatorTopMargin, parent) {}

} // namespace tembrel
