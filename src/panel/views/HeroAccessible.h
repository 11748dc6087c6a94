#pragma once

namespace tembrel {

// Registers the screen-reader description of the hero card: a button named by what it shows
// of the selected day, whose press opens the system calendar as a click does. Safe to call
// more than once.
void installHeroAccessibility();

} // namespace tembrel
