#pragma once

#include <QWidget>

namespace tembrel {

class AppSettings;
class LoginItem;
class SettingsDateFormatGrid;
class SettingsSwitch;

// The General pane: the tray's date format and weekday suffix, opening the panel at
// launch, starting at login, and the panel's keyboard shortcuts. Every control writes the settings store
// at once, so the tray changes while the user watches.
class GeneralPaneView : public QWidget {
    Q_OBJECT

public:
    GeneralPaneView(AppSettings& settings, LoginItem& loginItem, QWidget* parent = nullptr);
    explicit GeneralPaneView(AppSettings& settings, QWidget* parent = nullptr);
    GeneralPaneView();

    SettingsDateFormatGrid* formatGrid() const { return m_grid; }
    SettingsSwitch* weekdaySwitch() const { return m_weekday; }
    SettingsSwitch* autoShowSwitch() const { return m_autoShow; }
    SettingsSwitch* loginSwitch() const { return m_login; }

protected:
    // The login entry can change outside the application: show its state afresh.
    void changeEvent(QEvent* event) override;

private:
    SettingsDateFormatGrid* m_grid;
    SettingsSwitch* m_weekday;
    SettingsSwitch* m_autoShow;
    SettingsSwitch* m_login;
};

} // namespace tembrel
