/*
 * Keeps each icon's outline as a constant table of vector elements and picks the table by the
 * glyph's name. Paths use SVG path syntax, where lower-case commands are relative to the current
 * point.
 */
#include "design/LucideGlyph.h"

namespace tembrel {

namespace {

using P = LucideGlyph::Path;
using C = LucideGlyph::Circle;
using R = LucideGlyph::Rect;
using L = LucideGlyph::Line;
using E = LucideGlyph::Element;

// Starts at (15, 18), goes to the tip at (9, 12) and ends at (15, 6).
constexpr E chevronLeftElements[] = {P{u"m15 18-6-6 6-6"}};
constexpr E chevronRightElements[] = {P{u"m9 18 6-6-6-6"}};
constexpr E monitorElements[] = {R{2, 3, 20, 14, 2}, L{8, 21, 16, 21}, L{12, 17, 12, 21}};
// Diagonal rays match the straight ones: 4.93 and 6.34 on both axes lie about 10 and 8 units from
// the centre at (12, 12).
constexpr E sunElements[] = {
    C{12, 12, 4},
    L{12, 2, 12, 4},
    L{12, 20, 12, 22},
    L{4.93, 4.93, 6.34, 6.34},
    L{17.66, 17.66, 19.07, 19.07},
    L{2, 12, 4, 12},
    L{20, 12, 22, 12},
    L{6.34, 17.66, 4.93, 19.07},
    L{19.07, 4.93, 17.66, 6.34},
};
// The space ending the first literal must stay: the pieces are joined, and "8.2688.268" would be
// read as 8.2688 and .268.
constexpr E moonElements[] = {
    P{u"M20.985 12.486a9 9 0 1 1-9.473-9.472c.405-.022.617.46.402.803a6 6 0 0 0 8.268 "
      u"8.268c.344-.215.825-.004.803.401"},
};
constexpr E slidersHorizontalElements[] = {
    P{u"M10 5H3"},   P{u"M12 19H3"}, P{u"M14 3v4"}, P{u"M16 17v4"}, P{u"M21 12h-9"},
    P{u"M21 19h-5"}, P{u"M21 5h-7"}, P{u"M8 10v4"}, P{u"M8 12H3"},
};
constexpr E brushElements[] = {
    P{u"m11 10 3 3"},
    P{u"M6.5 21A3.5 3.5 0 1 0 3 17.5a2.62 2.62 0 0 1-.708 1.792A1 1 0 0 0 3 21z"},
    P{u"M9.969 17.031 21.378 5.624a1 1 0 0 0-3.002-3.002L6.967 14.031"},
};
// The last path is only 0.01 long, so it shows as a dot when stroked with round caps.
constexpr E infoElements[] = {C{12, 12, 10}, P{u"M12 16v-4"}, P{u"M12 8h.01"}};
// One unit more compact at the top than the usual calendar icon: rings from y 2 to 5, body from 3.
constexpr E calendarElements[] = {P{u"M8 2v3"}, P{u"M16 2v3"}, R{3, 3, 18, 18, 2}, P{u"M3 9h18"}};

constexpr E cakeElements[] = {
    P{u"M20 21v-8a2 2 0 0 0-2-2H6a2 2 0 0 0-2 2v8"},
    P{u"M4 16s.5-1 2-1 2.5 2 4 2 2.5-2 4-2 2.5 2 4 2 2-1 2-1"},
    P{u"M2 21h20"},
    P{u"M7 8v3"},
    P{u"M12 8v3"},
    P{u"M17 8v3"},
    P{u"M7 4h.01"},
    P{u"M12 4h.01"},
    P{u"M17 4h.01"},
};

} // namespace

// The span refers to tables that live as long as the program, so nothing is copied and callers may
// keep it.
std::span<const LucideGlyph::Element> LucideGlyph::elements() const {
    switch (m_name) {
    case chevronLeft:
        return chevronLeftElements;
    case chevronRight:
        return chevronRightElements;
    case monitor:
        return monitorElements;
    case sun:
        return sunElements;
    case moon:
        return moonElements;
    case slidersHorizontal:
        return slidersHorizontalElements;
    case brush:
        return brushElements;
    case info:
        return infoElements;
    case calendar:
        return calendarElements;
    case cake:
        return cakeElements;
    }
    // A value without a case gets an empty span.
    return {};
}

} // namespace tembrel
