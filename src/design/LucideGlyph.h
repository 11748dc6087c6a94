#pragma once

#include <QHashFunctions>
#include <array>
#include <span>
#include <string_view>
#include <variant>

namespace tembrel {

// The line icons of the interface, each a list of stroked elements on a 24 × 24 canvas
// (x to the right, y downwards), in the style of the Lucide icon set.
class LucideGlyph {
public:
    enum Name {
        chevronLeft,
        chevronRight,
        monitor,
        sun,
        moon,
        slidersHorizontal,
        brush,
        info,
        calendar,
        cake
    };

    struct Path {
        std::u16string_view d; // SVG path data
    };
    struct Circle {
        double cx, cy, r;
    };
    struct Rect {
        double x, y, w, h, rx; // rx: radius of the continuous corners
    };
    struct Line {
        double x1, y1, x2, y2;
    };
    using Element = std::variant<Path, Circle, Rect, Line>;

    constexpr LucideGlyph(Name name) : m_name(name) {}

    constexpr Name name() const { return m_name; }
    // Drawn in this order.
    std::span<const Element> elements() const;

    static constexpr std::array<Name, 10> all = {chevronLeft,       chevronRight, monitor, sun,      moon,
                                                 slidersHorizontal, brush,        info,    calendar, cake};

    friend constexpr bool operator==(LucideGlyph, LucideGlyph) = default;

private:
    Name m_name;
};

inline size_t qHash(LucideGlyph glyph, size_t seed = 0) noexcept {
    return ::qHash(int(glyph.name()), seed);
}

} // namespace tembrel
