/*
 * Builds one path from an icon's elements, sending each kind to its own drawing call and scaling
 * everything by a single factor, so circles stay round whatever the rectangle's height.
 */
#include "design/LucideShape.h"

#include "design/ContinuousCorners.h"
#include "design/LucidePathParser.h"

namespace tembrel {

QPainterPath LucideShape::path(const QRectF& rect) const {
    const double s = rect.width() / 24;
    const QPointF origin = rect.topLeft();
    // For a rectangle 48 wide at 10,10, s is 2 and canvas point 12,12 lands at 34,34.
    const auto at = [&](double x, double y) { return origin + QPointF(x, y) * s; };

    QPainterPath path;
    for (const LucideGlyph::Element& element : m_glyph.elements()) {
        if (const auto* p = std::get_if<LucideGlyph::Path>(&element)) {
            LucidePathParser::append(QStringView(p->d.data(), qsizetype(p->d.size())), path, s, origin);
        } else if (const auto* c = std::get_if<LucideGlyph::Circle>(&element)) {
            path.addEllipse(QRectF(at(c->cx - c->r, c->cy - c->r), QSizeF(2 * c->r, 2 * c->r) * s));
        } else if (const auto* r = std::get_if<LucideGlyph::Rect>(&element)) {
            addContinuousRoundedRect(path, QRectF(at(r->x, r->y), QSizeF(r->w, r->h) * s), r->rx * s);
        } else if (const auto* l = std::get_if<LucideGlyph::Line>(&element)) {
            // The move keeps the line apart from the element before it.
            path.moveTo(at(l->x1, l->y1));
            path.lineTo(at(l->x2, l->y2));
        }
    }
    return path;
}

} // namespace tembrel
