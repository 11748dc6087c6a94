#pragma once

#include "settings/BoolBinding.h"

#include <QWidget>
#include <optional>

namespace tembrel {

class SettingsLabel;
class SettingsSwitch;

// A row of a group: the label (and caption) on the left, the control on the right. The
// label has a fixed width unless it expands, in which case the control keeps its natural
// width and the label takes the rest.
class SettingsRow : public QWidget {
    Q_OBJECT

public:
    struct Options {
        std::optional<QString> caption = std::nullopt;
        bool labelExpands = false;
        Qt::Alignment alignment = Qt::AlignLeading;
    };

    SettingsRow(const QString& title, Options options, QWidget* control, QWidget* parent = nullptr);

    SettingsLabel* label() const { return m_label; }
    QWidget* control() const { return m_control; }

private:
    SettingsLabel* m_label;
    QWidget* m_control;
};

// A row whose control is a switch named like the row: the label takes the width and the
// switch sits at the trailing edge.
struct SettingsSwitchRow {
    SettingsRow* row;
    SettingsSwitch* control;

    SettingsSwitchRow(const QString& title, BoolBinding isOn);
};

} // namespace tembrel
