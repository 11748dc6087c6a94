#pragma once

#include "design/ColorScheme.h"
#include "settings/SettingsTab.h"

#include <QWidget>
#include <array>

class QScrollArea;
class QStackedWidget;

namespace tembrel {

class SettingsTabBar;
class SettingsTitlebar;

// The settings window's content: the title area, the tab bar, a hairline and the selected
// pane, each pane in a scrolling, padded page of a stack, all in the colours of the chosen
// theme.
class SettingsView : public QWidget {
    Q_OBJECT

public:
    explicit SettingsView(QWidget* parent = nullptr);

    ColorScheme colorScheme() const { return m_scheme; }
    SettingsTitlebar* titlebar() const { return m_titlebar; }
    SettingsTabBar* tabBar() const { return m_tabBar; }
    QStackedWidget* pages() const { return m_pages; }
    QWidget* pane(SettingsTab tab) const { return m_panes[index(tab)]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static std::size_t index(SettingsTab tab) { return static_cast<std::size_t>(SettingsTab::Value(tab)); }
    void applyTheme();
    void showPane(SettingsTab tab);

    SettingsTabState& m_tabState;
    SettingsTitlebar* m_titlebar;
    SettingsTabBar* m_tabBar;
    QStackedWidget* m_pages;
    std::array<QWidget*, SettingsTab::caseCount> m_panes{};
    ColorScheme m_scheme = ColorScheme::light;
};

} // namespace tembrel
