/*
 * Supplies the theme-specific parts of a selectable tile: how to tell whether its mode is the
 * current one, how to choose it, and the icon and title to draw. The base class paints the
 * background and outline, then calls paintContent. Measuring and painting both go through label(),
 * so they work from the same glyph, font and spacing.
 */
#include "settings/SettingsThemeTile.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "preferences/AppSettings.h"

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

// Both callbacks hold the settings by reference, so the settings must outlive the tile; the mode
// is copied.
SettingsThemeTile::SettingsThemeTile(AppThemeMode mode, AppSettings& settings, QWidget* parent)
    : SettingsTile([&settings, mode] { return settings.themeMode() == mode; },
                   [&settings, mode] { settings.setThemeMode(mode); }, parent),
      m_mode(mode) {
    setText(mode.rawValue());
    // The three tiles share the row equally.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

GlyphOverTitle SettingsThemeTile::label() const {
    return {glyph(m_mode), Chrome::tabIconSize, text(), titleFont(), iconTitleSpacing};
}

QSize SettingsThemeTile::sizeHint() const {
    const GlyphOverTitle title = label();
    const qreal width = QFontMetricsF(title.font).horizontalAdvance(title.title);
    // Rounding up first matters because toSize() rounds to nearest: a width of 40.2 becomes 41,
    // not 40.
    return QSizeF(std::ceil(width), std::ceil(paddingV + title.height() + paddingV)).toSize();
}

void SettingsThemeTile::paintContent(QPainter& painter, const QRectF& tile, const SettingsColors& colors) {
    const QColor tint = isSelected() ? colors.accent : colors.textSecondary;
    label().paint(painter, tile.adjusted(0, paddingV, 0, 0), tint, tint);
}

} // namespace tembrel
