#include "design/TranslucentBackground.h"

#include "design/MotionPreferences.h"

#include <QPainter>

namespace tembrel {

namespace {

// The sidebar material's tint per scheme, and how much of it covers the desktop: thin where
// the compositor blurs what is behind, dense where the desktop would show through unblurred.
constexpr QColor sidebarLight(236, 236, 238);
constexpr QColor sidebarDark(38, 38, 41);
constexpr double blurredMaterialOpacity = 0.72;
constexpr double unblurredMaterialOpacity = 0.92;

constexpr double darkWashOpacity = 0.1;
constexpr double lightWashOpacity = 0.14;

bool opaque(BackdropSupport backdrop) {
    return backdrop == BackdropSupport::opaque || MotionPreferences::shared().reduceTransparency();
}

} // namespace

QColor TranslucentBackgroundLayer::base() const {
    const bool dark = isDark(colorScheme);
    if (opaque(backdrop))
        return dark ? QColor(Qt::black) : QColor(Qt::white);
    QColor tint = dark ? sidebarDark : sidebarLight;
    tint.setAlphaF(
        float(backdrop == BackdropSupport::blurred ? blurredMaterialOpacity : unblurredMaterialOpacity));
    return tint;
}

QColor TranslucentBackgroundLayer::wash() const {
    if (opaque(backdrop))
        return Qt::transparent;
    const bool dark = isDark(colorScheme);
    QColor wash = dark ? QColor(Qt::black) : QColor(Qt::white);
    wash.setAlphaF(float(dark ? darkWashOpacity : lightWashOpacity));
    return wash;
}

void TranslucentBackgroundLayer::paint(QPainter& painter, const QRectF& rect) const {
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, base());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QColor overlay = wash();
    if (overlay.alpha() > 0)
        painter.fillRect(rect, overlay);
    painter.restore();
}

const WindowBackgroundStyle& WindowBackgroundStyle::hiddenTitleBar() {
    static const TranslucentBackgroundStyle style;
    return style;
}

void TranslucentBackgroundStyle::paintBackground(QPainter& painter, const QRectF& rect,
                                                 OptionalColorScheme scheme, BackdropSupport backdrop) const {
    TranslucentBackgroundLayer{material, scheme, backdrop}.paint(painter, rect);
}

} // namespace tembrel
