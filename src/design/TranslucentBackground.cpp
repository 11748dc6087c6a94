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

// What an unblurred card shows, on average, of the desktop behind it.
constexpr QColor averageDesktop(128, 128, 128);

QColor washColor(bool dark) {
    QColor wash = dark ? QColor(Qt::black) : QColor(Qt::white);
    wash.setAlphaF(float(dark ? darkWashOpacity : lightWashOpacity));
    return wash;
}

// `top`, with its alpha, over the opaque `ground`.
QColor over(QColor top, QColor ground) {
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + ground.redF() * (1 - a)),
                            float(top.greenF() * a + ground.greenF() * (1 - a)),
                            float(top.blueF() * a + ground.blueF() * (1 - a)));
}

// The opaque fallback: the colour the unblurred material with its wash averages to, so that the
// card and its veiled zones keep their composited look (plain black would make the dark card's
// veils three separate slabs).
QColor averagedMaterial(bool dark) {
    QColor material = dark ? sidebarDark : sidebarLight;
    material.setAlphaF(float(unblurredMaterialOpacity));
    return QColor(over(washColor(dark), over(material, averageDesktop)).rgb());
}

} // namespace

bool TranslucentBackgroundLayer::isOpaque() const {
    return backdrop == BackdropSupport::opaque || MotionPreferences::shared().reduceTransparency();
}

QColor TranslucentBackgroundLayer::base() const {
    const bool dark = isDark(colorScheme);
    if (isOpaque())
        return averagedMaterial(dark);
    QColor tint = dark ? sidebarDark : sidebarLight;
    tint.setAlphaF(
        float(backdrop == BackdropSupport::blurred ? blurredMaterialOpacity : unblurredMaterialOpacity));
    return tint;
}

QColor TranslucentBackgroundLayer::wash() const {
    return isOpaque() ? QColor(Qt::transparent) : washColor(isDark(colorScheme));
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
