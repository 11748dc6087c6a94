#include "panel/views/PinMorphIcon.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tembrel {

namespace {

// Along the outline, in canvas units: where the first piece ends and the second begins, how far
// the second piece's ends withdraw at full progress, and the whole length.
constexpr double outlineLength = 60.7515;
constexpr double firstPieceEnd = 0.35425956560743355;
constexpr double secondPieceStart = 21.5218;
constexpr double startWithdrawal = 11.1818;
constexpr double endWithdrawal = 9.854;

double unit(double x) {
    return std::clamp(x, 0.0, 1.0);
}

double cubicEaseInOut(double x) {
    return x < 0.5 ? 4 * x * x * x : 1 - std::pow(2 - 2 * x, 3) / 2;
}

} // namespace

std::vector<PinMorphPath> PinMorphIcon::pieces() const {
    const double p = unit(progress);
    const double q = cubicEaseInOut(unit(p / 0.7));
    const double w = std::pow(1 - unit((p - 0.3) / 0.7), 3);
    const double a = std::pow(1 - unit((p - 0.42) / 0.58), 3);
    std::vector<PinMorphPath> result{
        PinMorphPath(PinMorphPath::Needle{}),
        PinMorphPath(PinMorphPath::LoopSegment{0, firstPieceEnd}),
        PinMorphPath(PinMorphPath::LoopSegment{(secondPieceStart + startWithdrawal * (1 - a)) / outlineLength,
                                               (outlineLength - endWithdrawal * (1 - w)) / outlineLength}),
    };
    if (q > 0.001)
        result.emplace_back(PinMorphPath::Slash{q});
    return result;
}

void PinMorphIcon::paint(QPainter& painter, const QRectF& bounds) const {
    QRectF frame(0, 0, size, size);
    frame.moveCenter(bounds.center());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(color, size * 2 / PinMorphPath::canvasSize, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const PinMorphPath& piece : pieces())
        painter.drawPath(piece.path(frame));
    painter.restore();
}

} // namespace tembrel
