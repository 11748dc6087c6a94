/*
 * Draws seven labels in equal columns centred in a rectangle; the static paint() does the work for
 * any painter, and paintEvent() calls it with the widget's own rectangle and scheme.
 */
#include "panel/views/WeekdayHeaderView.h"

#include "design/Constants.h"
#include "design/Typography.h"
#include "panel/views/PanelColorScheme.h"

#include <QPainter>

namespace tembrel {

const QStringList& WeekdayHeaderView::titles() {
    // The order matters: paint() takes positions 5 and 6 as the rest days.
    static const QStringList names{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                   QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                   QStringLiteral("日")};
    return names;
}

WeekdayHeaderView::WeekdayHeaderView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize WeekdayHeaderView::sizeHint() const {
    return QSizeF(Constants::panelWidth, Constants::weekdayHeight).toSize();
}

// Leaves its font and last pen set on the painter, so a caller that draws on must set its own or
// save first.
void WeekdayHeaderView::paint(QPainter& painter, const QRectF& rect, ColorScheme scheme) {
    namespace Tone = Constants::Tone;
    static const QFont font = Typography::panel.cjk(Constants::weekdayFontSize, CJKWeight::medium);
    painter.setFont(font);
    // A rectangle from 0 to 320 and a grid 280 wide put the first column at 20.
    const double left = rect.center().x() - Constants::gridWidth / 2;
    for (int i = 0; i < 7; ++i) {
        painter.setPen((i > 4 ? Tone::restDay : Tone::weekday).color(scheme));
        const QRectF column(left + i * Constants::columnPitch, rect.top(), Constants::columnPitch,
                            rect.height());
        painter.drawText(column, Qt::AlignCenter | Qt::TextSingleLine, titles()[i]);
    }
}

void WeekdayHeaderView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect(), panelColorScheme());
}

} // namespace tembrel
