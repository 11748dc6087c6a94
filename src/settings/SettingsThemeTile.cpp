#include "settings/SettingsThemeTile.h"

#include "app/AppSettings.h"
#include "design/LucideImage.h"
#include "design/SettingsChrome.h"
#include "design/Typography.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal paddingV = 10;
constexpr qreal iconTitleSpacing = 4;

QFont titleFont() {
    return Typography::global.cjk(Chrome::captionSize, CJKWeight::medium);
}

LucideGlyph glyph(AppThemeMode mode) {
    switch (AppThemeMode::Value(mode)) {
    case AppThemeMode::system:
        return LucideGlyph::monitor;
    case AppThemeMode::light:
        return LucideGlyph::sun;
    case AppThemeMode::dark:
        return LucideGlyph::moon;
    }
    Q_UNREACHABLE();
}

} // namespace

SettingsThemeTile::SettingsThemeTile(AppThemeMode mode, AppSettings& settings, QWidget* parent)
    : SettingsTile([&settings, mode] { return settings.themeMode() == mode; },
                   [&settings, mode] { settings.setThemeMode(mode); }, parent),
      m_mode(mode) {
    setText(mode.rawValue());
    // The three tiles share the row equally.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize SettingsThemeTile::sizeHint() const {
    const QFontMetricsF metrics(titleFont());
    const qreal height = paddingV + Chrome::tabIconSize + iconTitleSpacing + metrics.height() + paddingV;
    return QSizeF(std::ceil(metrics.horizontalAdvance(text())), std::ceil(height)).toSize();
}

void SettingsThemeTile::paintContent(QPainter& painter, const QRectF& tile, const SettingsColors& colors) {
    const QColor tint = isSelected() ? colors.accent : colors.textSecondary;
    const QFont font = titleFont();
    const QRectF iconBox(tile.left(), tile.top() + paddingV, tile.width(), Chrome::tabIconSize);
    LucideImage(glyph(m_mode), Chrome::tabIconSize, tint).paint(painter, iconBox);
    painter.setFont(font);
    painter.setPen(tint);
    painter.drawText(
        QRectF(tile.left(), iconBox.bottom() + iconTitleSpacing, tile.width(), QFontMetricsF(font).height()),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text());
}

} // namespace tembrel
