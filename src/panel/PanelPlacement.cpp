#include "panel/PanelPlacement.h"

#include "design/Constants.h"

#include <algorithm>

namespace tembrel {

namespace {

// The window's left edge never comes closer than this to the usable area's sides.
constexpr qreal sideClearance = 40;
// Without an anchor the card sits this far from the right side (before the clamp).
constexpr qreal preferredRightInset = 16;
// Room the window leaves free on a screen too short for it.
constexpr qreal heightAllowance = 32;

} // namespace

PanelPlacement PanelPlacement::place(const QRectF& visibleFrame, QSizeF frameSize,
                                     std::optional<QRectF> anchor) {
    using Constants::panelWidth;
    const QRectF& v = visibleFrame;
    qreal x = v.right() - panelWidth - preferredRightInset;
    if (anchor)
        x = anchor->left() - panelWidth * 0.5;
    x = std::max(v.left() + sideClearance, std::min(x, v.right() - panelWidth - sideClearance));

    // A tray in the lower half of the screen is a bottom panel: the card stands on the usable
    // area's bottom instead of hanging from its top.
    if (anchor && anchor->center().y() > v.center().y()) {
        const qreal cardBottomInset = Constants::shadowMargin;
        return {QPointF(x, v.bottom() - (frameSize.height() - cardBottomInset)), PanelEdge::bottom};
    }
    return {QPointF(x, v.top()), PanelEdge::top};
}

QSizeF PanelPlacement::panelSize(std::optional<qreal> visibleHeight) {
    QSizeF size = Constants::panelWindowSize;
    if (visibleHeight)
        size.setHeight(std::min(size.height(), *visibleHeight - heightAllowance));
    return size;
}

} // namespace tembrel
