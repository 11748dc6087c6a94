/*
 * Supplies a day cell's strings and fonts and draws its lines of text with a caller's QPainter.
 * Each font is built on first use and shared from then on, and a Line keeps just a reference to
 * its font, so that font must outlive the Line. Stacked lines are measured first, placed as a pair
 * and then drawn through the single-line routine. The drawing calls leave their font and pen set
 * on the painter.
 */
#include "panel/views/DayCellText.h"

#include "design/Constants.h"
#include "design/FontSize.h"
#include "design/Typography.h"
#include "panel/views/DayCellView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>

namespace tembrel::DayCellText {

namespace {

constexpr double numberFontSize = 17;
constexpr double todayFontSize = 14;

double lineHeight(const QFont& font) {
    return QFontMetricsF(font).height();
}

} // namespace

// Days 0 to 31 come from a table built on the first call, so repainting formats no numbers; 32 or
// -1 is formatted on the spot.
QString numberText(int dayOfMonth) {
    static const std::array<QString, 32> texts = [] {
        std::array<QString, 32> all;
        for (int d = 0; d < 32; ++d)
            all[std::size_t(d)] = QString::number(d);
        return all;
    }();
    return dayOfMonth >= 0 && dayOfMonth < 32 ? texts[std::size_t(dayOfMonth)] : QString::number(dayOfMonth);
}

QString todayText() {
    return QStringLiteral("今");
}

const QFont& numberFont() {
    static const QFont font = Typography::panel.app(numberFontSize);
    return font;
}

const QFont& todayFont() {
    static const QFont font = Typography::panel.app(todayFontSize);
    return font;
}

const QFont& subtextFont() {
    static const QFont font = Typography::panel.cjk(Constants::subtextFontSize, CJKWeight::regular);
    return font;
}

const QFont& markFont() {
    static const QFont font = Typography::panel.cjk(Constants::cornerMarkFontSize, CJKWeight::regular);
    return font;
}

void paintCentred(QPainter& painter, const QRectF& box, const Line& line) {
    painter.setFont(line.font);
    painter.setPen(line.color);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, line.text);
}

void paintStack(QPainter& painter, const QRectF& box, const Line& head, const Line& subtext, Fit fit) {
    const double headHeight = lineHeight(head.font);
    const double subHeight = lineHeight(subtext.font);
    // The pair is centred as one block: heights 20 and 12 with a tightening of -4 make 28, so in a
    // box 44 high the head starts 8 down and the subtext 24 down.
    const double top =
        box.top() + (box.height() - (headHeight + subHeight + DayCellView::subtextTightening)) / 2;
    paintCentred(painter, QRectF(box.left(), top, box.width(), headHeight), head);

    const QRectF subBox(box.left() + fit.horizontalPadding, top + headHeight + DayCellView::subtextTightening,
                        box.width() - 2 * fit.horizontalPadding, subHeight);
    const double natural = QFontMetricsF(subtext.font).horizontalAdvance(subtext.text);
    if (natural <= subBox.width()) {
        paintCentred(painter, subBox, subtext);
        return;
    }
    // With 30 available, a natural width of 40 gives 0.75; a width of 60 gives 0.5, which a
    // minimum of 0.7 overrides, leaving text still too wide.
    const double scale = std::max(fit.minimumScale, subBox.width() / natural);
    QFont shrunk = subtext.font;
    // The scale applies to the constant, not to the font passed in, so the subtext font must have
    // that design size.
    setDesignSize(shrunk, Constants::subtextFontSize * scale);
    // Measured in the shrunk font, so text that now fits comes back whole.
    const QString text = QFontMetricsF(shrunk).elidedText(subtext.text, Qt::ElideRight, subBox.width());
    paintCentred(painter, subBox, {text, shrunk, subtext.color});
}

void paintTopRight(QPainter& painter, QPointF topRight, const Line& line) {
    const QFontMetricsF metrics(line.font);
    const double width = metrics.horizontalAdvance(line.text);
    painter.setFont(line.font);
    painter.setPen(line.color);
    painter.drawText(QRectF(topRight.x() - width, topRight.y(), width, metrics.height()),
                     Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, line.text);
}

} // namespace tembrel::DayCellText
