#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace tembrel {

// The edge of the card that stays put while the panel scales in and out: the one next to
// the tray (top for a tray at the top of the screen, bottom for one at the bottom).
enum class PanelEdge { top, bottom };

// Where the panel window goes, in screen coordinates (y downwards).
struct PanelPlacement {
    QPointF origin; // of the window frame
    PanelEdge edge = PanelEdge::top;

    // The usable area of a screen when there is none at all.
    static constexpr QRectF fallbackVisibleFrame{0, 0, 1440, 900};

    // The window of `frameSize` on a screen whose usable area is `visibleFrame`, under (or
    // above) `anchor`, the tray icon's rectangle or the clicked point; without an anchor at
    // the top right. The card is centred on the anchor's left edge and kept clear of the
    // screen's sides.
    static PanelPlacement place(const QRectF& visibleFrame, QSizeF frameSize, std::optional<QRectF> anchor);

    // The window's size: the designed one, as high as fits a usable screen height (less a
    // little room) when that is known.
    static QSizeF panelSize(std::optional<qreal> visibleHeight);

    friend bool operator==(const PanelPlacement&, const PanelPlacement&) = default;
};

} // namespace tembrel
