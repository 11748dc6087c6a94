/*
 * Draws a pin that gains a slash while its outline opens up. pieces() turns progress into a
 * needle, two stretches of the outline and, once begun, the slash; paint() fits each piece into a
 * centred frame through PinMorphPath::path() and strokes it. Outline stretches are cut by length
 * from a polyline that is built once and then shared.
 */
#include "panel/views/PinMorphIcon.h"

#include "design/LucidePathParser.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace tembrel {

namespace {

// The last command returns to the start at (9, 9), so the full length draws a closed loop.
constexpr QStringView outlineData =
    u"M9 9v1.76a2 2 0 0 1-1.11 1.79l-1.78.9A2 2 0 0 0 5 15.24V16a1 1 0 0 0 1 1h12a1 1 0 0 0 1-1v-.76a2 2 0 0 "
    u"0-1.11-1.79l-1.78-.9A2 2 0 0 1 15 10.76V7a1 1 0 0 1 1-1 2 2 0 0 0 0-4H8a2 2 0 0 0 0 4 1 1 0 0 1 1 1V9";
constexpr QStringView needleData = u"M12 17v5";

// The outline as a fine polyline on the canvas with the length run up to each vertex, so that
// any stretch of it can be cut out by length.
struct Outline {
    QPolygonF points;
    std::vector<double> lengths;

    Outline() {
        QPainterPath path;
        LucidePathParser::append(outlineData, path, 1, QPointF());
        // Flattened at a large scale so that the curves become many short chords.
        constexpr double fineness = 256;
        const QTransform up = QTransform::fromScale(fineness, fineness);
        const QTransform down = QTransform::fromScale(1 / fineness, 1 / fineness);
        for (const QPolygonF& polygon : path.toSubpathPolygons(up))
            points += down.map(polygon);
        lengths.reserve(size_t(points.size()));
        double run = 0;
        for (qsizetype i = 0; i < points.size(); ++i) {
            if (i > 0)
                run += QLineF(points[i - 1], points[i]).length();
            lengths.push_back(run);
        }
    }

    double total() const { return lengths.back(); }

    QPointF pointAt(double length) const {
        // Finds the first vertex strictly beyond the length; the point lies on the chord leading
        // to it. Between vertices at lengths 2 and 4, a length of 3 gives f = 0.5. At the full
        // length no vertex is beyond, so the last point is returned.
        const auto after = std::upper_bound(lengths.begin(), lengths.end(), length);
        if (after == lengths.begin())
            return points.first();
        if (after == lengths.end())
            return points.last();
        const auto i = qsizetype(after - lengths.begin());
        const double span = lengths[size_t(i)] - lengths[size_t(i - 1)];
        const double f = span > 0 ? (length - lengths[size_t(i - 1)]) / span : 0;
        return points[i - 1] + (points[i] - points[i - 1]) * f;
    }

    QPainterPath trimmed(double from, double to) const {
        QPainterPath path;
        const double start = std::clamp(from, 0.0, 1.0) * total();
        const double end = std::clamp(to, 0.0, 1.0) * total();
        if (end <= start)
            return path;
        path.moveTo(pointAt(start));
        for (qsizetype i = 0; i < points.size(); ++i) {
            if (lengths[size_t(i)] > start && lengths[size_t(i)] < end)
                path.lineTo(points[i]);
        }
        path.lineTo(pointAt(end));
        return path;
    }
};

const Outline& outline() {
    // Built on first use and kept, so the outline is not parsed and flattened again on each
    // repaint.
    static const Outline shape;
    return shape;
}

// Along the outline, in canvas units: where the first piece ends and the second begins, how far
// the second piece's ends withdraw at full progress, and the whole length.
constexpr double outlineLength = 60.7515;
// Already a fraction of the length: 21.5218 / 60.7515, so the two pieces meet without a gap at
// progress 0.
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

double PinMorphPath::loopLength() {
    return outline().total();
}

QPainterPath PinMorphPath::path(const QRectF& rect) const {
    const double k = rect.width() / canvasSize;
    QPainterPath canvas;
    if (const auto* segment = std::get_if<LoopSegment>(&m_kind)) {
        canvas = outline().trimmed(segment->from, segment->to);
    } else if (const auto* slash = std::get_if<Slash>(&m_kind)) {
        canvas.moveTo(2, 2);
        canvas.lineTo(2 + 20 * slash->t, 2 + 20 * slash->t);
    } else {
        LucidePathParser::append(needleData, canvas, 1, QPointF());
    }
    return QTransform(k, 0, 0, k, rect.left(), rect.top()).map(canvas);
}

std::vector<PinMorphPath> PinMorphIcon::pieces() const {
    const double p = unit(progress);
    // The slash finishes at progress 0.7 and is half drawn at 0.35, ending at (12, 12).
    const double q = cubicEaseInOut(unit(p / 0.7));
    // w and a fall from 1 to 0, fast at first: w, from progress 0.3, moves the second piece's end,
    // and a, from 0.42, its start. By progress 1 the piece has shrunk from 0.354 … 1 to 0.538 …
    // 0.838 of the outline.
    const double w = std::pow(1 - unit((p - 0.3) / 0.7), 3);
    const double a = std::pow(1 - unit((p - 0.42) / 0.58), 3);
    std::vector<PinMorphPath> result{
        PinMorphPath(PinMorphPath::Needle{}),
        PinMorphPath(PinMorphPath::LoopSegment{0, firstPieceEnd}),
        PinMorphPath(PinMorphPath::LoopSegment{(secondPieceStart + startWithdrawal * (1 - a)) / outlineLength,
                                               (outlineLength - endWithdrawal * (1 - w)) / outlineLength}),
    };
    // A barely begun slash would show as a dot, since round caps extend it at both ends.
    if (q > 0.001)
        result.emplace_back(PinMorphPath::Slash{q});
    return result;
}

void PinMorphIcon::paint(QPainter& painter, const QRectF& bounds) const {
    QRectF frame(0, 0, size, size);
    frame.moveCenter(bounds.center());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is 2 canvas units wide at the same scale as the pieces: an 18-point icon gets a
    // 1.5-point line.
    painter.setPen(
        QPen(color, size * 2 / PinMorphPath::canvasSize, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const PinMorphPath& piece : pieces())
        painter.drawPath(piece.path(frame));
    painter.restore();
}

} // namespace tembrel
