#pragma once

#include "settings/SettingsButton.h"
#include "settings/SettingsTab.h"

namespace tembrel {

class SettingsTabState;

// One tab of the tab bar: its icon over its title, on a grey tile when selected. The whole
// tile takes clicks, its clear parts too.
class SettingsTabButton : public SettingsButton {
    Q_OBJECT

public:
    SettingsTabButton(SettingsTab tab, SettingsTabState& state, QWidget* parent = nullptr);

    SettingsTab tab() const { return m_tab; }
    bool isSelected() const;
    std::optional<bool> accessibleState() const override { return isSelected(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SettingsTab m_tab;
    SettingsTabState& m_state;
};

} // namespace tembrel
