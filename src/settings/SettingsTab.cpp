/*
 * Gives each tab its icon and keeps the selection that the whole process shares.
 */
#include "settings/SettingsTab.h"

namespace tembrel {

LucideGlyph SettingsTab::glyph() const {
    switch (*this) {
    case general:
        return LucideGlyph::slidersHorizontal;
    case appearance:
        return LucideGlyph::brush;
    case anniversaries:
        return LucideGlyph::cake;
    case calendars:
        return LucideGlyph::calendar;
    case about:
        return LucideGlyph::info;
    }
    Q_UNREACHABLE();
}

SettingsTabState& SettingsTabState::shared() {
    // Created on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static SettingsTabState* state = new SettingsTabState;
    return *state;
}

void SettingsTabState::setSelection(SettingsTab tab) {
    // Stored before the signal, so that listeners calling selection() already get the new tab.
    m_selection = tab;
    Q_EMIT selectionChanged(tab);
}

} // namespace tembrel
