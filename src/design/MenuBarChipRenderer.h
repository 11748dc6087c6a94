#pragma once

#include "design/MenuBarStyle.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace tembrel::MenuBarChipRenderer {

inline constexpr double cornerRadius = 4;
// Between the text and the chip's edge, on each side.
inline constexpr QSizeF inset{4, 2};
// The outlined chip's stroke.
inline constexpr double lineWidth = 1;

// The geometry of one chip.
struct Metrics {
    QSizeF textSize;
    QSizeF inset;

    constexpr QSizeF canvasSize() const {
        return QSizeF(textSize.width() + 2 * inset.width(), textSize.height() + 2 * inset.height());
    }
    constexpr QPointF textOrigin() const {
        return QPointF((canvasSize().width() - textSize.width()) / 2,
                       (canvasSize().height() - textSize.height()) / 2);
    }
    constexpr double cornerRadius() const { return MenuBarChipRenderer::cornerRadius; }

    friend bool operator==(const Metrics&, const Metrics&) = default;
};

// The measured size of the text in the font, rounded up to whole points.
QSizeF textSize(const QString& text, const QFont& font);

// The chip as a monochrome image (black on transparent, to be tinted by the host bar):
// filled, a black rounded rectangle with the glyphs cut out; outlined, a rounded
// outline around black text. Nothing for `plain` or an empty text. Drawn in points at
// the given device-pixel ratio.
std::optional<QImage> image(const QString& text, MenuBarStyle style, const QFont& font,
                            qreal devicePixelRatio = 2);

} // namespace tembrel::MenuBarChipRenderer
