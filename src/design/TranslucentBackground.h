#pragma once

#include "design/ColorScheme.h"
#include "platform/WindowBackdrop.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace tembrel {

// The see-through materials a window background can be made of.
enum class VisualEffectMaterial {
    sidebar = 7, // the light-grey or charcoal material of side bars and floating panels
};

// A window's translucent background: the material over what lies behind the window, with a
// wash of black (dark) or white (light) over it. Where the compositor blurs the desktop behind
// the window the material is thin; where nothing blurs it is denser so that the desktop does
// not show through sharply. Without a compositor, or when the user asks for less transparency,
// it is opaque, in the colour the material averages to over a desktop of middle grey. The
// material replaces whatever the window drew beneath it (as a behind-window material does), so
// a shadow under the card does not darken it.
struct TranslucentBackgroundLayer {
    VisualEffectMaterial material;
    OptionalColorScheme colorScheme;
    BackdropSupport backdrop;

    void paint(QPainter& painter, const QRectF& rect) const;
    // Whether it is drawn opaque: no compositor, or less transparency asked for.
    bool isOpaque() const;

    // The colours painted, base first, for the current reduce-transparency preference.
    QColor base() const;
    QColor wash() const;
};

// How a window paints its background behind its content.
class WindowBackgroundStyle {
public:
    virtual ~WindowBackgroundStyle() = default;
    virtual void paintBackground(QPainter& painter, const QRectF& rect, OptionalColorScheme scheme,
                                 BackdropSupport backdrop) const = 0;

    // The panel's style: the translucent sidebar material, edge to edge.
    static const WindowBackgroundStyle& hiddenTitleBar();
};

class TranslucentBackgroundStyle : public WindowBackgroundStyle {
public:
    static constexpr VisualEffectMaterial material = VisualEffectMaterial::sidebar;

    void paintBackground(QPainter& painter, const QRectF& rect, OptionalColorScheme scheme,
                         BackdropSupport backdrop) const override;
};

} // namespace tembrel
