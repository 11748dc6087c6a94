#pragma once

#include "settings/SettingsTab.h"

#include <QObject>

namespace tembrel {

// Which tab the settings window shows. Not kept across runs; every assignment is
// announced, also of the tab already shown.
class SettingsTabState : public QObject {
    Q_OBJECT
    Q_PROPERTY(tembrel::SettingsTab selection READ selection WRITE setSelection NOTIFY selectionChanged)

public:
    static SettingsTabState& shared();
    // The window draws its own title area at this height; no platform title bar lies over
    // the content, so there is nothing to measure.
    static constexpr qreal titleBarHeight = 28;

    SettingsTab selection() const { return m_selection; }
    void setSelection(SettingsTab tab);

Q_SIGNALS:
    void selectionChanged(tembrel::SettingsTab tab);

private:
    SettingsTab m_selection = SettingsTab::general;
};

} // namespace tembrel
