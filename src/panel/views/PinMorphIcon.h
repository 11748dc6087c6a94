#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <variant>
#include <vector>

class QPainter;

namespace tembrel {

// The pieces of the pin glyph on its 24 × 24 canvas: parts of the pin's outline, its needle,
// and the strike-through line that turns it into an unpinned pin.
class PinMorphPath {
public:
    // The outline between two fractions of its length (0 … 1, from where it starts at (9, 9)).
    struct LoopSegment {
        double from;
        double to;
        friend bool operator==(const LoopSegment&, const LoopSegment&) = default;
    };
    // The strike-through from (2, 2) towards (22, 22), drawn up to fraction t.
    struct Slash {
        double t;
        friend bool operator==(const Slash&, const Slash&) = default;
    };
    struct Needle {
        friend bool operator==(const Needle&, const Needle&) = default;
    };
    using Kind = std::variant<LoopSegment, Slash, Needle>;

    static constexpr double canvasSize = 24;

    explicit PinMorphPath(Kind kind) : m_kind(kind) {}
    const Kind& kind() const { return m_kind; }

    // The piece scaled by the rectangle's width / 24, from its top-left corner.
    QPainterPath path(const QRectF& rect) const;

    // The outline's length in canvas units.
    static double loopLength();

private:
    Kind m_kind;
};

// The pin glyph at a point of its morph: at progress 0 a plain pin, at 1 a pin struck through,
// the outline opening where the strike crosses it.
struct PinMorphIcon {
    double progress; // clamped to 0 … 1
    double size;
    QColor color;

    // What is stroked, in order; the slash only once it has begun.
    std::vector<PinMorphPath> pieces() const;
    // Stroked in a size × size frame centred in `bounds`.
    void paint(QPainter& painter, const QRectF& bounds) const;
};

} // namespace tembrel
