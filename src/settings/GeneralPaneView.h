#pragma once

#include <QWidget>

namespace tembrel {

class AppSettings;
class LoginItem;
class SettingsDateFormatGrid;
class SettingsRow;
class SettingsSwitch;
class TrayItemPreview;

// The General pane: what the tray shows now, with the date format and weekday suffix that make
// its text, opening the panel at launch, starting at login, and the panel's keyboard shortcuts.
// Every control writes the settings store at once, so the tray changes while the user watches.
class GeneralPaneView : public QWidget {
    Q_OBJECT

public:
    GeneralPaneView(AppSettings& settings, LoginItem& loginItem, QWidget* parent = nullptr);
    explicit GeneralPaneView(AppSettings& settings, QWidget* parent = nullptr);
    GeneralPaneView();

    // "托盘预览", its caption saying what the format is for on this tray.
    SettingsRow* trayPreviewRow() const { return m_previewRow; }
    TrayItemPreview* trayPreview() const { return m_preview; }
    SettingsDateFormatGrid* formatGrid() const { return m_grid; }
    SettingsSwitch* weekdaySwitch() const { return m_weekday; }
    SettingsSwitch* autoShowSwitch() const { return m_autoShow; }
    SettingsSwitch* loginSwitch() const { return m_login; }

protected:
    // The login entry can change outside the application: show its state afresh.
    void changeEvent(QEvent* event) override;

private:
    void showTrayDisplay();

    TrayItemPreview* m_preview;
    SettingsRow* m_previewRow;
    SettingsDateFormatGrid* m_grid;
    SettingsSwitch* m_weekday;
    SettingsSwitch* m_autoShow;
    SettingsSwitch* m_login;
};

} // namespace tembrel
