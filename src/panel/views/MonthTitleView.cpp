/*
 * Paints a month's title as a single line, vertically centred in a row inset by the grid's padding
 * on both sides.
 */
#include "panel/views/MonthTitleView.h"

#include "design/Constants.h"
#include "design/Typography.h"
#include "model/MonthLayoutIndex.h"

#include <QPainter>

namespace tembrel {

void MonthTitleView::paint(QPainter& painter, double width, ColorScheme scheme) const {
    // Built on the first paint and then shared by all titles.
    static const QFont font = Typography::panel.app(Constants::monthTitleFontSize);
    const QRectF row(Constants::contentPaddingH, 0, width - 2 * Constants::contentPaddingH,
                     MonthLayoutIndex::titleRowHeight);
    painter.setFont(font);
    painter.setPen(Constants::Tone::muted.color(scheme));
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, title);
}

} // namespace tembrel
