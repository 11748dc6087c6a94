#include "settings/SettingsTextFit.h"

#include <QFontMetricsF>

namespace tembrel {

namespace {

// Glyph advances do not scale exactly with the size (sizes snap to pixels), so the size
// is narrowed down in a few steps.
constexpr int maximumShrinkSteps = 8;
constexpr qreal stepMargin = 0.99;

} // namespace

FittedText fitText(const QString& text, const QFont& font, qreal width, double minimumScale) {
    qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    if (advance <= width || advance <= 0) {
        return {font, text};
    }
    QFont shrunk = font;
    qreal scale = 1;
    for (int step = 0; step < maximumShrinkSteps && advance > width && scale > minimumScale; ++step) {
        scale = std::max(minimumScale, scale * width / advance * stepMargin);
        shrunk.setPointSizeF(font.pointSizeF() * scale);
        advance = QFontMetricsF(shrunk).horizontalAdvance(text);
    }
    if (advance <= width) {
        return {shrunk, text};
    }
    return {shrunk, QFontMetricsF(shrunk).elidedText(text, Qt::ElideRight, width)};
}

} // namespace tembrel
