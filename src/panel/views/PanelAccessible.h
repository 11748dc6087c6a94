#pragma once

namespace tembrel {

// Registers the screen-reader descriptions of the panel's own painted views: the month grids
// (DayGridAccessible); the hero card, a button named by what it shows of the selected day whose
// press opens the system calendar as a click does; and the header's range read-out, a text
// ("已选择 5 天") that is not there without a range. Safe to call more than once.
void installPanelAccessibility();

} // namespace tembrel
