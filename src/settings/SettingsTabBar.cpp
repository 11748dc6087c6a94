/*
 * Creates one button for each tab and lines them up between two equal stretches, which keep the
 * group centred at any width. The buttons share the state passed in, so the bar itself handles no
 * clicks.
 */
#include "settings/SettingsTabBar.h"

#include "design/SettingsChrome.h"
#include "settings/SettingsTabButton.h"

#include <QHBoxLayout>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

SettingsTabBar::SettingsTabBar(SettingsTabState& state, QWidget* parent) : QWidget(parent) {
    setFixedHeight(qRound(Chrome::tabBarHeight));
    auto* layout = new QHBoxLayout(this);
    // The gap is part of the bar's fixed height, so it comes out of the room left for the buttons.
    layout->setContentsMargins(0, 0, 0, qRound(Chrome::tabBarBottomGap));
    layout->setSpacing(qRound(Chrome::tabSpacing));
    layout->addStretch(1);
    for (const SettingsTab tab : SettingsTab::allCases()) {
        auto* button = new SettingsTabButton(tab, state, this);
        m_buttons.append(button);
        layout->addWidget(button, 0, Qt::AlignTop);
    }
    layout->addStretch(1);
}

} // namespace tembrel
