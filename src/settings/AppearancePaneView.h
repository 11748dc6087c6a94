#pragma once

#include <QList>
#include <QWidget>

namespace tembrel {

class AppSettings;
class SettingsStyleTile;
class SettingsSwitch;
class SettingsThemeTile;

// The Appearance pane: the colour theme, the look of the tray icon (previewed as this
// desktop's tray shows the item), and whether the calendar grid shows lunar text, solar terms
// and holidays.
class AppearancePaneView : public QWidget {
    Q_OBJECT

public:
    explicit AppearancePaneView(AppSettings& settings, QWidget* parent = nullptr);
    AppearancePaneView();

    const QList<SettingsThemeTile*>& themeTiles() const { return m_themeTiles; }
    const QList<SettingsStyleTile*>& styleTiles() const { return m_styleTiles; }
    SettingsSwitch* lunarSwitch() const { return m_lunar; }

private:
    QList<SettingsThemeTile*> m_themeTiles;
    QList<SettingsStyleTile*> m_styleTiles;
    SettingsSwitch* m_lunar;
};

} // namespace tembrel
