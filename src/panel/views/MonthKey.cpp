/*
 * Paints a fixed-size header key whose chevron, label and reported direction all follow from the
 * sign given at construction.
 */
#include "panel/views/MonthKey.h"

#include "design/Constants.h"
#include "design/LucideImage.h"
#include "panel/views/PressFeedback.h"

#include <QPainter>

namespace tembrel {

namespace {

constexpr double glyphSize = 14;

} // namespace

// The direction is reduced to its sign: -3 becomes -1, while 0 counts as forward and becomes 1.
// The same test picks the accessible label, so both agree.
MonthKey::MonthKey(int direction, QWidget* parent)
    : PanelKey(direction < 0 ? QStringLiteral("上一月") : QStringLiteral("下一月"), parent),
      m_direction(direction < 0 ? -1 : 1), m_pressFeedback(new PressFeedback(this)) {
    setFixedSize(sizeHint());
}

QSize MonthKey::sizeHint() const {
    return QSizeF(Constants::navKeySize, Constants::navKeySize).toSize();
}

void MonthKey::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_pressFeedback->apply(painter, rect());
    LucideImage(m_direction < 0 ? LucideGlyph::chevronLeft : LucideGlyph::chevronRight, glyphSize,
                Constants::Tone::muted.color(scheme()))
        .paint(painter, rect());
}

} // namespace tembrel
