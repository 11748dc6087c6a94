#pragma once

#include <QWidget>

namespace tembrel {

class AppSettings;
class SettingsDateFormatGrid;
class SettingsSwitch;

// The General pane: the tray's date format and weekday suffix, opening the panel at
// launch, and the panel's two keyboard shortcuts. Every control writes the settings store
// at once, so the tray changes while the user watches.
class GeneralPaneView : public QWidget {
    Q_OBJECT

public:
    explicit GeneralPaneView(AppSettings& settings, QWidget* parent = nullptr);
    GeneralPaneView();

    SettingsDateFormatGrid* formatGrid() const { return m_grid; }
    SettingsSwitch* weekdaySwitch() const { return m_weekday; }
    SettingsSwitch* autoShowSwitch() const { return m_autoShow; }

private:
    SettingsDateFormatGrid* m_grid;
    SettingsSwitch* m_weekday;
    SettingsSwitch* m_autoShow;
};

} // namespace tembrel
