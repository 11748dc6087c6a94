/*
 * Draws one line of text as it looks in a given style, centred in a rectangle. The text is fitted
 * to the width first, the chip is then sized around the fitted result, and the text goes on last,
 * over any fill. height() and paint() both take their margins from chipInset(), so a caller that
 * reserves height() has room for the chip at the full font size.
 */
#include "settings/MenuBarStyleSample.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "settings/SettingsTextFit.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tembrel {

namespace {

constexpr qreal outlineOpacity = 0.85;

namespace Chrome = Constants::SettingsChrome;

// Zero for a style without a chip, so the size arithmetic below needs no case of its own for plain
// text.
QSizeF chipInset(MenuBarStyle style) {
    return style.drawsChip() ? QSizeF(Chrome::styleChipInsetH, Chrome::styleChipInsetV) : QSizeF(0, 0);
}

} // namespace

qreal MenuBarStyleSample::height() const {
    return QFontMetricsF(Typography::global.app(fontSize)).height() + 2 * chipInset(style).height();
}

void MenuBarStyleSample::paint(QPainter& painter, const QRectF& bounds, ColorScheme scheme,
                               const SettingsColors& colors) const {
    const QSizeF inset = chipInset(style);
    // The chip's side margins come off the width before fitting, so that the chip, not just its
    // text, stays within the bounds. From here on measure and draw with the fitted font and text,
    // which may be smaller or shorter.
    const FittedText fitted =
        fitText(text, Typography::global.app(fontSize), bounds.width() - 2 * inset.width());
    const QFontMetricsF metrics(fitted.font);
    const QSizeF textSize(metrics.horizontalAdvance(fitted.text), metrics.height());
    QRectF chip(QPointF(0, 0), textSize + 2 * inset);
    chip.moveCenter(bounds.center());
    const QRectF textBox = chip.adjusted(inset.width(), inset.height(), -inset.width(), -inset.height());
    const bool dark = scheme == ColorScheme::dark;
    const qreal radius = Chrome::styleChipCornerRadius;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = colors.textPrimary;
    switch (MenuBarStyle::Value(style)) {
    case MenuBarStyle::plain:
        break;
    case MenuBarStyle::filled:
        painter.setPen(Qt::NoPen);
        painter.setBrush(dark ? Qt::white : Qt::black);
        painter.drawRoundedRect(chip, radius, radius);
        ink = dark ? Qt::black : Qt::white;
        break;
    case MenuBarStyle::outlined: {
        QColor line = colors.textPrimary;
        line.setAlphaF(outlineOpacity);
        QPen pen(line, Chrome::styleChipLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        const qreal half = Chrome::styleChipLineWidth / 2;
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(chip.adjusted(half, half, -half, -half), radius - half, radius - half);
        break;
    }
    }
    painter.setFont(fitted.font);
    painter.setPen(ink);
    painter.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, fitted.text);
    painter.restore();
}

} // namespace tembrel
