/*
 * Puts a rounded background behind a single line of text and sizes itself to that text plus
 * padding. The base class draws the text itself, over the background.
 */
#include "settings/SettingsShortcutChip.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal paddingH = 9;
constexpr qreal paddingV = 4;

} // namespace

SettingsShortcutChip::SettingsShortcutChip(const QString& key, QWidget* parent)
    : SettingsText(key, Typography::global.app(Chrome::chipFontSize), &SettingsColors::textSecondary,
                   Lines::single, parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAlignment(Qt::AlignCenter);
}

QSize SettingsShortcutChip::sizeHint() const {
    const QFontMetricsF metrics(font());
    return QSizeF(std::ceil(metrics.horizontalAdvance(text()) + 2 * paddingH),
                  std::ceil(metrics.height() + 2 * paddingV))
        .toSize();
}

void SettingsShortcutChip::paintEvent(QPaintEvent* event) {
    {
        // The inner block ends this painter before the base class paints, as a widget can have
        // only one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(settingsColors(this).surfaceDim);
        painter.drawRoundedRect(QRectF(rect()), Chrome::chipRadius, Chrome::chipRadius);
    }
    SettingsText::paintEvent(event);
}

} // namespace tembrel
