#pragma once

namespace tembrel {

// Registers the screen-reader descriptions of the settings window's own widgets (buttons
// with their roles and states, texts and headings). Safe to call more than once.
void installSettingsAccessibility();

} // namespace tembrel
