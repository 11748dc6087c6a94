/*
 * Creates the shared selection on first use, never deletes it, and stores a new tab before
 * announcing it.
 */
#include "settings/SettingsTabState.h"

namespace tembrel {

SettingsTabState& SettingsTabState::shared() {
    static SettingsTabState* state = new SettingsTabState;
    return *state;
}

void SettingsTabState::setSelection(SettingsTab tab) {
    m_selection = tab;
    Q_EMIT selectionChanged(tab);
}

} // namespace tembrel
