/*
 * Makes the switch first, then the row around it; the row has no parent until the caller places
 * it.
 */
#include "settings/SettingsSwitchRow.h"

#include "settings/SettingsRow.h"
#include "settings/SettingsSwitch.h"

namespace tembrel {

SettingsSwitchRow::SettingsSwitchRow(const QString& title, BoolBinding isOn)
    : row(nullptr), control(new SettingsSwitch(std::move(isOn), title)) {
    row = new SettingsRow(title, {.labelExpands = true, .alignment = Qt::AlignTrailing}, control);
}

} // namespace tembrel
