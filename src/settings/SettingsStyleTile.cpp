#include "settings/SettingsStyleTile.h"

#include "design/SettingsChrome.h"
#include "model/Clock.h"
#include "preferences/AppSettings.h"
#include "settings/MenuBarStyleSample.h"

#include <cmath>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal paddingV = 6;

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
    const MenuBarStyleSample sample{sampleText(), m_style, Chrome::captionSize};
    return QSizeF(0, std::ceil(sample.height() + 2 * paddingV)).toSize();
}

void SettingsStyleTile::paintContent(QPainter& painter, const QRectF& tile, const SettingsColors& colors) {
    const MenuBarStyleSample sample{sampleText(), m_style, Chrome::captionSize};
    const OptionalColorScheme scheme = settingsColorScheme(this);
    sample.paint(painter, tile.adjusted(0, paddingV, 0, -paddingV), scheme.value_or(ColorScheme::light),
                 colors);
}

} // namespace tembrel
