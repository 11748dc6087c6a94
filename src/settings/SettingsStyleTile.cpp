/*
 * Offers one tray style as a tile that previews it. The base class is given two functions, one
 * asking whether the style is the current setting and one choosing it, so the tile holds no
 * selection of its own. The preview comes from sample(), which serves both the height and the
 * painting.
 */
#include "settings/SettingsStyleTile.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "preferences/AppSettings.h"

#include <cmath>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal paddingV = 8;
constexpr qreal paddingH = 6;

QFont labelFont() {
    return Typography::global.app(Chrome::captionSize);
}

// Screen readers hear the style's name; the date is the same on all three tiles.
QString spokenStyleName(MenuBarStyle style) {
    // There is no default case, so a compiler can warn about a style added without a name; at run
    // time such a value would reach Q_UNREACHABLE, which is undefined behaviour.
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

// The functions capture the constructor's arguments, not the members, which do not exist yet while
// the base class is constructed. The settings are held by reference and must outlive the tile.
SettingsStyleTile::SettingsStyleTile(MenuBarStyle style, AppSettings& settings, QWidget* parent)
    : SettingsTile([&settings, style] { return settings.menuBarStyle() == style; },
                   [&settings, style] { settings.setMenuBarStyle(style); }, parent),
      m_style(style), m_settings(settings) {
    setAccessibleName(spokenStyleName(style));
    // The layout decides the width regardless of the hint, which is why sizeHint() can give 0 for
    // it; the height stays at the hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

// Built anew on each call, so the preview follows the current settings and tray presentation
// instead of a stored picture.
TraySample SettingsStyleTile::sample() const {
    return TraySample::today(m_settings, m_style, TrayPresentation::shared().display());
}

// Rounded up to keep the sample whole: one 17.5 high needs 17.5 + 16 = 33.5, so the tile is 34.
QSize SettingsStyleTile::sizeHint() const {
    return QSizeF(0, std::ceil(sample().size(labelFont()).height() + 2 * paddingV)).toSize();
}

void SettingsStyleTile::paintContent(QPainter& painter, const QRectF& tile, const SettingsColors& colors) {
    sample().paint(painter, tile.adjusted(paddingH, paddingV, -paddingH, -paddingV), labelFont(),
                   colors.textPrimary);
}

} // namespace tembrel
