#pragma once

#include "design/ColorScheme.h"
#include "settings/SettingsTab.h"

#include <QWidget>
#include <array>

class QScrollArea;

namespace tembrel {

class SettingsTabBar;
class SettingsTitlebar;

// The settings window's content: the title area, the tab bar, a hairline and the selected
// pane in a scrolling, padded body, all in the colours of the chosen theme.
class SettingsView : public QWidget {
    Q_OBJECT

public:
    explicit SettingsView(QWidget* parent = nullptr);

    ColorScheme colorScheme() const { return m_scheme; }
    SettingsTitlebar* titlebar() const { return m_titlebar; }
    SettingsTabBar* tabBar() const { return m_tabBar; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QWidget* pane(SettingsTab tab) const {
        return m_panes[static_cast<std::size_t>(SettingsTab::Value(tab))];
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
    void showPane(SettingsTab tab);

    SettingsTabState& m_tabState;
    SettingsTitlebar* m_titlebar;
    SettingsTabBar* m_tabBar;
    QScrollArea* m_scrollArea;
    std::array<QWidget*, SettingsTab::caseCount> m_panes{};
    ColorScheme m_scheme = ColorScheme::light;
};

} // namespace tembrel
