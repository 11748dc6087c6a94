#include "settings/SettingsStyleTile.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "model/Clock.h"
#include "preferences/AppSettings.h"
#include "settings/SettingsTextFit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal paddingV = 6;
constexpr qreal outlineOpacity = 0.85;

QSizeF chipInset(MenuBarStyle style) {
    return style.drawsChip() ? QSizeF(Chrome::styleChipInsetH, Chrome::styleChipInsetV) : QSizeF(0, 0);
}

qreal sampleHeight(MenuBarStyle style) {
    return QFontMetricsF(Typography::global.app(Chrome::captionSize)).height() +
           2 * chipInset(style).height();
}

// The tray item's text in the style, centred in `bounds`: plain text, an inverted chip (white
// in the dark scheme, black in the light one) or an outline. The text shrinks to 80 % before
// it is truncated.
void paintSample(QPainter& painter, const QRectF& bounds, const QString& text, MenuBarStyle style, bool dark,
                 const SettingsColors& colors) {
    const QSizeF inset = chipInset(style);
    const FittedText fitted =
        fitText(text, Typography::global.app(Chrome::captionSize), bounds.width() - 2 * inset.width());
    const QFontMetricsF metrics(fitted.font);
    const QSizeF textSize(metrics.horizontalAdvance(fitted.text), metrics.height());
    QRectF chip(QPointF(0, 0), textSize + 2 * inset);
    chip.moveCenter(bounds.center());
    const QRectF textBox = chip.adjusted(inset.width(), inset.height(), -inset.width(), -inset.height());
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

// Screen readers hear the style's name; the date is the same on all three tiles.
QString spokenStyleName(MenuBarStyle style) {
    switch (MenuBarStyle::Value(style)) {
    case MenuBarStyle::plain:
        return QStringLiteral("纯文字");
    case MenuBarStyle::filled:
        return QStringLiteral("填充");
    case MenuBarStyle::outlined:
        return QStringLiteral("描边");
    }
    Q_UNREACHABLE();
}

} // namespace

SettingsStyleTile::SettingsStyleTile(MenuBarStyle style, AppSettings& settings, QWidget* parent)
    : SettingsTile([&settings, style] { return settings.menuBarStyle() == style; },
                   [&settings, style] { settings.setMenuBarStyle(style); }, parent),
      m_style(style), m_settings(settings) {
    setAccessibleName(spokenStyleName(style));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QString SettingsStyleTile::sampleText() const {
    return MenuBarDateFormat::string(Clock::current().now(), m_settings.dateFormat());
}

QSize SettingsStyleTile::sizeHint() const {
    return QSizeF(0, std::ceil(sampleHeight(m_style) + 2 * paddingV)).toSize();
}

void SettingsStyleTile::paintContent(QPainter& painter, const QRectF& tile, const SettingsColors& colors) {
    paintSample(painter, tile.adjusted(0, paddingV, 0, -paddingV), sampleText(), m_style,
                settingsColorScheme(this) == ColorScheme::dark, colors);
}

} // namespace tembrel
