#pragma once

// The month grid's geometry, shared by the layout index (which must know every
// month's height before any month is built) and the views that draw the grid.
// Kept free of GUI headers so the model can use it; design/Constants.h adds the
// rest of the constants to the same namespace.

namespace tembrel::Constants {

inline constexpr double panelWidth = 320; // width of the panel's card, which centres the grid

inline constexpr double columnPitch = 42;
inline constexpr double gridWidth = columnPitch * 7;
inline constexpr double contentPaddingH = (panelWidth - gridWidth) * 0.5;
inline constexpr double faceInsetH = 2;
inline constexpr double faceSide = columnPitch - 2 * faceInsetH;
inline constexpr double faceInsetV = 3;
inline constexpr double rowBoxHeight = faceSide + 2 * faceInsetV;
inline constexpr double rowGap = 2;
inline constexpr double rowHeight = rowBoxHeight + rowGap;
inline constexpr double hoverScale = 1.08;

inline constexpr double monthGap = 6;
inline constexpr double scrollViewportHeight = 405; // visible height of the month scroll view

// Month heights, and so every month's position on the canvas, are built from these; the
// figures are the ones the month list was laid out with.
static_assert(gridWidth == 294 && contentPaddingH == 13);
static_assert(faceSide == 38 && rowBoxHeight == 44 && rowHeight == 46);

// Truths the geometry must keep when a constant changes.
namespace Invariant {

inline constexpr bool columnsTouch = columnPitch * 7 == gridWidth;
inline constexpr bool rowsSeparate = columnPitch < rowBoxHeight;
inline constexpr bool facesStayInColumn =
    faceSide * hoverScale <= columnPitch; // a hovered face never overflows

constexpr bool validate() {
    return columnsTouch && rowsSeparate && facesStayInColumn;
}

// Checked where the constants are defined, so a change that breaks one fails the build.
static_assert(validate(), "grid geometry breaks an invariant");

} // namespace Invariant

} // namespace tembrel::Constants
