/*
 * Compile-time layout values for the settings window, mostly lengths and font sizes, plus a column
 * count and a fill opacity. They are plain constants that hold no state, and apart from the tab
 * bar height each is a literal, so values that have to fit together must be changed together.
 */
#pragma once

// The settings window's geometry.
namespace tembrel::Constants::SettingsChrome {

inline constexpr double windowWidth = 400;
inline constexpr double windowHeight = 540;
inline constexpr double windowHorizontal = 28;
inline constexpr double bodyTopPadding = 6;
inline constexpr double bodyBottomPadding = 8;
inline constexpr double groupFirstTopPadding = 12;
inline constexpr double groupTopPadding = 14;
inline constexpr double componentSpacing = 10;
inline constexpr double groupTitleSize = 12;
inline constexpr double labelSize = 13.5;
inline constexpr double captionSize = 11.5;
inline constexpr double rowLabelWidth = 120;
inline constexpr double rowSpacing = 24;
inline constexpr double rowVerticalPadding = 9;
inline constexpr double titlebarFontSize = 13;
inline constexpr double tabWidth = 76;
inline constexpr double tabHeight = 46;
inline constexpr double tabSpacing = 4;
inline constexpr double tabIconSize = 18; // also the theme buttons' icons
inline constexpr double tabLabelSize = 11.5;
inline constexpr double tabBarBottomGap = 10;
// Derived as 46 + 10 = 56. Changing the tab height or the gap without balancing the other stops
// the build at the assertion below.
inline constexpr double tabBarHeight = tabHeight + tabBarBottomGap;
static_assert(tabBarHeight == 56, "the settings window was designed around this tab bar height");
inline constexpr double dividerThickness = 1;
inline constexpr double groupSeparatorTopMargin = 8;
inline constexpr double cardCornerRadius = 8;
inline constexpr double chipRadius = 6;
inline constexpr double cardPadding = 16;
inline constexpr int gridColumnCount = 2;
inline constexpr double gridSpacing = 8;
inline constexpr double gridFontSize = 12;
inline constexpr double cellPaddingH = 10;
inline constexpr double cellPaddingV = 4;
// A share from 0 to 1, unlike the lengths around it.
inline constexpr double selectedFillOpacity = 0.15;
inline constexpr double selectedStrokeWidth = 1.5;
inline constexpr double unselectedStrokeWidth = 0.5;
inline constexpr double switchWidth = 32;
// The height equals the knob plus an inset above and below: 14 + 2 * 2 = 18. Resizing one of the
// three alone breaks that fit; with the same inset at both ends, the knob can travel 32 - 14 - 2 *
// 2 = 14.
inline constexpr double switchHeight = 18;
inline constexpr double switchKnobSize = 14;
inline constexpr double switchKnobInset = 2;
inline constexpr double chipFontSize = 12;
inline constexpr double footerTopPadding = 26;
inline constexpr double footerFontSize = 11;

} // namespace tembrel::Constants::SettingsChrome
