/*
 * Paints a month title and a faint rounded block below it, with blockRect() as the one source for
 * both the drawn block and the reported height.
 */
#include "panel/views/SkeletonMonthView.h"

#include "design/Constants.h"
#include "model/MonthLayoutIndex.h"
#include "panel/views/MonthTitleView.h"

#include <QPainter>
#include <algorithm>

namespace tembrel {

namespace {

constexpr double blockOpacity = 0.05;

} // namespace

QRectF SkeletonMonthView::blockRect() const {
    // The index height includes the title and the gap: 300 with a title of 40 and a gap of 20
    // leaves 240; a total smaller than both leaves 0.
    const double rows = std::max(0.0, MonthLayoutIndex::shared().height(index) -
                                          MonthLayoutIndex::titleHeight - MonthLayoutIndex::monthGap);
    return QRectF(Constants::contentPaddingH, MonthLayoutIndex::titleHeight,
                  Constants::panelWidth - 2 * Constants::contentPaddingH, rows);
}

double SkeletonMonthView::height() const {
    return blockRect().bottom();
}

void SkeletonMonthView::paint(QPainter& painter, ColorScheme scheme) const {
    MonthTitleView{MonthLayoutIndex::monthTitle(index)}.paint(painter, Constants::panelWidth, scheme);
    QColor fill = Constants::Tone::ink.color(scheme);
    // Replaces the ink's own alpha.
    fill.setAlphaF(float(blockOpacity));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(blockRect(), blockRadius, blockRadius);
    painter.restore();
}

} // namespace tembrel
