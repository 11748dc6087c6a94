#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// The texts of a day cell: their fonts, and how the number and the subtext line are stacked
// in the face and shrunk to fit it.
namespace tembrel::DayCellText {

struct Line {
    QString text;
    const QFont& font;
    QColor color;
};

// How the subtext line fits the face: its side padding and how far it may shrink.
struct Fit {
    double horizontalPadding;
    double minimumScale;
};
inline constexpr Fit plainFit{0, 0.7};
inline constexpr Fit selectedFit{3, 0.6};

QString numberText(int dayOfMonth);
QString todayText();

const QFont& numberFont();
const QFont& todayFont();
const QFont& subtextFont();
const QFont& markFont();

// One line centred in the box.
void paintCentred(QPainter& painter, const QRectF& box, const Line& line);
// The head line above the subtext line, overlapping by the cell's tightening, the pair centred
// vertically in the box; the subtext shrinks (and at its smallest is elided) to fit.
void paintStack(QPainter& painter, const QRectF& box, const Line& head, const Line& subtext, Fit fit);
// One line at its natural size with its top-right corner at the point.
void paintTopRight(QPainter& painter, QPointF topRight, const Line& line);

} // namespace tembrel::DayCellText
