#include "settings/SettingsTextFit.h"

#include <QFontMetricsF>

namespace tembrel {

FittedText fitText(const QString& text, const QFont& font, qreal width, double minimumScale) {
    const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural <= width || natural <= 0) {
        return {font, text};
    }
    QFont shrunk = font;
    shrunk.setPointSizeF(font.pointSizeF() * std::max(minimumScale, width / natural));
    const QFontMetricsF metrics(shrunk);
    // Rounding of glyph advances can leave the scaled text a hair too wide.
    if (metrics.horizontalAdvance(text) <= width) {
        return {shrunk, text};
    }
    return {shrunk, metrics.elidedText(text, Qt::ElideRight, width)};
}

} // namespace tembrel
