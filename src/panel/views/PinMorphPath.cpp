/*
 * Builds the drawable path of one pin piece. path() picks by the variant's kind: a stretch cut
 * from the shared outline, a partial diagonal, or the needle parsed from its data; the result is
 * then mapped from the 24-unit canvas into the given rectangle. Outline records the running length
 * at each vertex, which lets pointAt() and trimmed() work in distances rather than vertex numbers.
 */
#include "panel/views/PinMorphPath.h"

#include "design/LucidePathParser.h"

#include <QLineF>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <vector>

namespace tembrel {

namespace {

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
        // Mapped back down, the points are in canvas units again, so the lengths summed below are
        // too.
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
        // upper_bound passes over repeated vertices with equal lengths, so the chord it picks
        // really contains the length asked for.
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
        // A reversed stretch gives an empty path, as does one wholly outside 0 … 1, whose ends
        // clamp to the same length.
        if (end <= start)
            return path;
        path.moveTo(pointAt(start));
        for (qsizetype i = 0; i < points.size(); ++i) {
            // Vertices exactly at either end are left out, because pointAt() supplies the ends
            // themselves.
            if (lengths[size_t(i)] > start && lengths[size_t(i)] < end)
                path.lineTo(points[i]);
        }
        path.lineTo(pointAt(end));
        return path;
    }
};

const Outline& outline() {
    static const Outline shape;
    return shape;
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
        // At t = 0.5 the line stops at (12, 12), the middle of the canvas.
        canvas.lineTo(2 + 20 * slash->t, 2 + 20 * slash->t);
    } else {
        LucidePathParser::append(needleData, canvas, 1, QPointF());
    }
    // Scaled first, then offset: in a 48-wide rectangle with its left at 10, x = 12 becomes 12 * 2
    // + 10 = 34.
    return QTransform(k, 0, 0, k, rect.left(), rect.top()).map(canvas);
}

} // namespace tembrel
