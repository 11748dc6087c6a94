#pragma once

#include "settings/BoolBinding.h"

#include <QString>

class QWidget;

namespace tembrel {

class SettingsRow;
class SettingsSwitch;

// A row whose control is a switch named like the row: the label takes the width and the
// switch sits at the trailing edge.
struct SettingsSwitchRow {
    SettingsRow* row;
    SettingsSwitch* control;

    SettingsSwitchRow(const QString& title, BoolBinding isOn);
};

} // namespace tembrel
