/*
 * Builds three groups in a column: a theme tile for each AppThemeMode case, a style tile for each
 * MenuBarStyle case, and a switch bound to the store's lunar setting. Tiles and switch are all
 * handed the same AppSettings, and the pane keeps only pointers to them for its accessors. After
 * construction its one task is to schedule a repaint when the settings or the tray presentation
 * report a change.
 */
#include "settings/AppearancePaneView.h"

#include "design/SettingsChrome.h"
#include "platform/TrayPresentation.h"
#include "preferences/AppNotifications.h"
#include "preferences/AppSettings.h"
#include "settings/SettingsGroup.h"
#include "settings/SettingsHairline.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsStyleTile.h"
#include "settings/SettingsThemeTile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

// A row of tiles that share its width equally.
template <typename Tile> QWidget* tileRow(const QList<Tile*>& tiles) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(Chrome::gridSpacing));
    for (Tile* tile : tiles) {
        // The equal stretch factor of 1 gives the equal shares. Adding a tile also makes the row
        // its parent, so the tiles can be created without one.
        layout->addWidget(tile, 1, Qt::AlignVCenter);
    }
    return row;
}

} // namespace

AppearancePaneView::AppearancePaneView() : AppearancePaneView(AppSettings::shared()) {}

AppearancePaneView::AppearancePaneView(AppSettings& settings, QWidget* parent) : QWidget(parent) {
    for (const AppThemeMode mode : AppThemeMode::allCases()) {
        m_themeTiles.append(new SettingsThemeTile(mode, settings));
    }
    for (const MenuBarStyle style : MenuBarStyle::allCases()) {
        m_styleTiles.append(new SettingsStyleTile(style, settings));
    }
    const QString lunarTitle = QStringLiteral("显示农历 / 节气 / 节假日");
    // Both lambdas hold the settings by reference, so the store must outlive the switch.
    const SettingsSwitchRow lunar(lunarTitle, {[&settings] { return settings.showLunarInGrid(); },
                                               [&settings](bool on) { settings.setShowLunarInGrid(on); }});
    m_lunar = lunar.control;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new SettingsGroup(QStringLiteral("主题"), true, tileRow(m_themeTiles)));
    layout->addWidget(new SettingsGroupSeparator);
    layout->addWidget(new SettingsGroup(QStringLiteral("托盘图标样式"), false, tileRow(m_styleTiles)));
    layout->addWidget(new SettingsGroupSeparator);
    layout->addWidget(new SettingsGroup(QStringLiteral("日历"), false, lunar.row));

    // QWidget::update is overloaded; qOverload<> picks the form without arguments.
    connect(&AppNotifications::shared(), &AppNotifications::menuBarSettingsDidChange, this,
            qOverload<>(&QWidget::update));
    connect(&TrayPresentation::shared(), &TrayPresentation::changed, this, qOverload<>(&QWidget::update));
}

} // namespace tembrel
