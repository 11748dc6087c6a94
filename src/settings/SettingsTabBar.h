#pragma once

#include <QList>
#include <QWidget>

namespace tembrel {

class SettingsTabButton;
class SettingsTabState;

// The row of the three tabs, centred, with a gap below the buttons.
class SettingsTabBar : public QWidget {
    Q_OBJECT

public:
    explicit SettingsTabBar(SettingsTabState& state, QWidget* parent = nullptr);

    const QList<SettingsTabButton*>& buttons() const { return m_buttons; }

private:
    QList<SettingsTabButton*> m_buttons;
};

} // namespace tembrel
