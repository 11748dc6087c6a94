/*
 * Lays out a label and a control side by side, with one of the two taking the spare width: the
 * label when it expands, otherwise the control's cell. The switch row is a ready-made case of the
 * first kind.
 */
#include "settings/SettingsRow.h"

#include "design/SettingsChrome.h"
#include "settings/SettingsLabel.h"
#include "settings/SettingsSwitch.h"

#include <QHBoxLayout>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

SettingsRow::SettingsRow(const QString& title, Options options, QWidget* control, QWidget* parent)
    : QWidget(parent), m_label(new SettingsLabel(title, options.caption, this)), m_control(control) {
    auto* layout = new QHBoxLayout(this);
    const int padding = qRound(Chrome::rowVerticalPadding);
    layout->setContentsMargins(0, padding, 0, padding);
    layout->setSpacing(qRound(Chrome::rowSpacing));
    // The option places the control horizontally within its cell; the vertical centring is added
    // here, so callers need not pass it.
    const Qt::Alignment controlAlignment = options.alignment | Qt::AlignVCenter;
    if (options.labelExpands) {
        layout->addWidget(m_label, 1, Qt::AlignVCenter);
        // Holds the control at the width of its size hint, while its own vertical policy is kept.
        control->setSizePolicy(QSizePolicy::Fixed, control->sizePolicy().verticalPolicy());
        layout->addWidget(control, 0, controlAlignment);
    } else {
        m_label->setFixedWidth(qRound(Chrome::rowLabelWidth));
        layout->addWidget(m_label, 0, Qt::AlignVCenter);
        layout->addWidget(control, 1, controlAlignment);
    }
}

SettingsSwitchRow::SettingsSwitchRow(const QString& title, BoolBinding isOn)
    : row(nullptr), control(new SettingsSwitch(std::move(isOn), title)) {
    // Made in the body because row is declared before control and so is initialised first, when
    // control is not yet set. The row has no parent here; the caller has to place it, and the
    // control becomes its child through the layout.
    row = new SettingsRow(title, {.labelExpands = true, .alignment = Qt::AlignTrailing}, control);
}

} // namespace tembrel
