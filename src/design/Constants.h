#pragma once

// Every size, spacing, radius, duration, opacity, shadow and colour the panel, the
// menu-bar item and the settings window use. Lengths are points, durations seconds,
// opacities fractions of 1. Derived values are written as their formulas so that a
// change of a base constant carries through.

#include "design/Palette.h"
#include "design/SettingsChrome.h"
#include "design/SettingsPalette.h"
#include "design/ShadowSpec.h"
#include "design/Tone.h"
#include "design/ZoneTint.h"
#include "model/GridGeometry.h"
#include "model/HeroTexts.h"
#include "model/ScrollTuning.h"

#include <QRectF>
#include <QSizeF>
#include <QStringView>
#include <cstdint>

namespace tembrel::Constants {

// Header block
inline constexpr double titleBarHeight = 24;
inline constexpr double navRowHeight = 32;
inline constexpr double headerRowSpacing = 10;
inline constexpr double weekdayHeight = 28;
inline constexpr double headerBottomPadding = 8;
inline constexpr double headerHeight =
    titleBarHeight + navRowHeight + headerRowSpacing + weekdayHeight + headerBottomPadding;
inline constexpr double weekdayFontSize = 14;
inline constexpr double navKeySize = 28;
inline constexpr double todayKeyDiscSize = 28;
inline constexpr double todayKeyDotSize = 8;
inline constexpr double pinIconSize = 14;
inline constexpr double pinIconHitSize = 32;
inline constexpr double pinIconSpacing = 6;

// Title bar
inline constexpr double titleBarCloseSize = 12;
inline constexpr double titleBarCloseInset = (titleBarHeight - titleBarCloseSize) * 0.5;
inline constexpr double titleBarPillWidth = 96;
inline constexpr double titleBarPillHeight = 5;
inline constexpr double titleBarPillPressedScale = 0.96;
inline constexpr double titleBarPillHoverOpacity = 0.55;
inline constexpr double titleBarPillPressedOpacity = 0.8;
inline constexpr std::uint32_t titleBarCloseRedHex = 0xFF5F57;
inline constexpr QColor titleBarCloseRed = colorFromHex(titleBarCloseRedHex);

// Month scroll area (the viewport height and month gap live with the grid geometry)
inline constexpr double scrollPaddingTop = 8;
inline constexpr double scrollPaddingBottom = 11;
inline constexpr double scrollBottomFadeHeight = 14;
inline constexpr double monthTitleFontSize = 15;
inline constexpr double dragRectCornerRadius = 10;

// Day cell (the rest of the cell geometry lives with the grid geometry)
inline constexpr double subtextFontSize = 9;
inline constexpr double cornerMarkFontSize = subtextFontSize;
inline constexpr double cornerMarkOutset = 4;
// The anniversary dot, in the face square's top-leading corner, clear of the round face.
inline constexpr double anniversaryMarkDiameter = 4.5;
inline constexpr double anniversaryMarkInset = 1;
// The event dots, a row centred under the face, in the gap between week rows.
inline constexpr double eventDotDiameter = 4;
inline constexpr double eventDotPitch = eventDotDiameter + 2;
inline constexpr double eventDotDrop = 1.5; // from the face's bottom to the dots' top
static_assert(eventDotDrop + eventDotDiameter < faceInsetV * 2 + rowGap, "dots touch the next row");
inline constexpr double rangeTrackWidth = 1;
inline constexpr double rangeCapRadius = faceSide * 0.5;

// Hero block
inline constexpr double heroTitleFontSize = 18;
inline constexpr double heroSubtitleFontSize = 12;
inline constexpr double heroLineSpacing = 3;
inline constexpr double heroVerticalPadding = 14;
inline constexpr double heroTitleLineHeight = 22;
inline constexpr double heroSubtitleLineHeight = 13.5;
inline constexpr int heroMaxSubtitleLines = 2; // the anniversaries' lines included
inline constexpr double heroAnniversaryMarkGap = 4;
// How far a line's top may reach into the pill's last points and still count as below it.
inline constexpr double heroPillClearance = 2;
inline constexpr double heroColumnSpacing = 10;
inline constexpr double heroPillFontSize = 12;
inline constexpr double heroPillHorizontalPadding = 14;
inline constexpr double heroPillVerticalPadding = 8;
inline constexpr double heroPillBorderWidth = 1;
inline constexpr double heroPillBudgetWidth = 96;
inline constexpr double heroSubtitleMaxWidth =
    panelWidth - 2 * contentPaddingH - heroPillBudgetWidth - heroColumnSpacing;
// The agenda under the hero's lines: a row per event, scrolling beyond a fixed number of rows.
inline constexpr double agendaRowHeight = 20;
inline constexpr int agendaMaxRows = 4;
inline constexpr double agendaBottomPadding = 8;
inline constexpr double agendaFontSize = 12;
inline constexpr double agendaColorBarWidth = 3;
inline constexpr double agendaColumnSpacing = 8;
inline constexpr double agendaMaxTimeWidth = 132; // a range's "12月30日 09:00–10:30" fits
inline constexpr double heroHeight = 2 * heroVerticalPadding + heroTitleLineHeight + heroLineSpacing +
                                     heroMaxSubtitleLines * heroSubtitleLineHeight;

// Panel frame and window
inline constexpr double cornerRadius = 12;
inline constexpr double heroCardCornerRadius = cornerRadius;
inline constexpr double panelEdgeWidth = 1;
inline constexpr Palette panelEdge{0x8C8C8C, 0x5A6069};
inline constexpr double shadowMargin = 40; // left, right and below the card: room for its shadow
inline constexpr double shadowMarginTop = 8;
inline constexpr double dividerThickness = 1;
inline constexpr double panelHeight = headerHeight + dividerThickness + scrollPaddingTop +
                                      scrollViewportHeight + scrollPaddingBottom + dividerThickness +
                                      heroHeight;
inline constexpr double panelWindowWidth = panelWidth + 2 * shadowMargin;
inline constexpr double panelWindowHeight = panelHeight + shadowMarginTop + shadowMargin;
inline constexpr QSizeF panelWindowSize{panelWindowWidth, panelWindowHeight};

// The card inside a hosting view of the given size, origin top-left (y downwards).
// The size's width is not used: the card keeps its fixed width.
constexpr QRectF panelContentRectInHostingSize(QSizeF size) {
    return QRectF(shadowMargin, shadowMarginTop, panelWidth, size.height() - shadowMarginTop - shadowMargin);
}

// The figures the panel's layout was designed around: a change of a base constant that moves
// one of them must be a deliberate one.
static_assert(headerHeight == 102);
static_assert(heroHeight == 80);
static_assert(heroSubtitleMaxWidth == 188);
static_assert(heroCardCornerRadius == 12);
static_assert(panelHeight == 608);
static_assert(titleBarCloseInset == 6);
static_assert(cornerMarkFontSize == 9);
static_assert(rangeCapRadius == 19);
static_assert(panelWindowSize == QSizeF(400, 656));
// The card keeps its width and follows the window's height.
static_assert(panelContentRectInHostingSize(panelWindowSize) == QRectF(40, 8, 320, 608));
static_assert(panelContentRectInHostingSize(QSizeF(900, 500)) == QRectF(40, 8, 320, 452));

// Motion; turned into springs (damping fraction 1, blend 0) or ease-outs by Motion.
inline constexpr double motionFadeDuration = 0.18;
inline constexpr double hoverFadeDuration = 0.12;
inline constexpr double tapPressDuration = 0.1;
inline constexpr double tapReleaseDuration = 0.18;
inline constexpr double pulseDuration = 0.28;
inline constexpr double pinMorphDuration = 0.35;
inline constexpr double standardResponse = 0.26;
inline constexpr double hoverResponse = 0.16;
inline constexpr double tapReleaseResponse = 0.26;
inline constexpr double pulseResponse = 0.4;
inline constexpr double pinTransitionResponse = 0.3;
inline constexpr double panelTransitionResponse = 0.34;
inline constexpr double panelTransitionScale = 0.94;

// Shadows
inline constexpr ShadowSpec shadowUnpinned{.opacity = 0.36, .radius = 18};
inline constexpr ShadowSpec shadowPinned{.opacity = 0.54, .radius = 18};
inline constexpr ShadowSpec heroCardShadow{.opacity = 0.18, .radius = 12, .offsetY = -3, .spread = 0.25};
inline constexpr ShadowSpec heroPillShadow{.opacity = 0.1, .radius = 2.5, .offsetY = 1, .spread = 0.3};
inline constexpr ShadowSpec pinShadow{.opacity = 0.16, .radius = 3.5, .offsetY = 1.5, .spread = 0.3};
inline constexpr ShadowSpec pinPressedShadow{.opacity = 0.05, .radius = 3.5};
inline constexpr ShadowSpec selectedCellShadow{.opacity = 0.3, .radius = 6, .offsetY = 2, .spread = 0.3};

// Zone tints
inline constexpr ZoneTint zoneTintHeader{0.8, 0.2};
inline constexpr ZoneTint zoneTintCalendar{0, 0};
inline constexpr ZoneTint zoneTintHero{0.8, 0.18};

// Update notice
inline constexpr double updateNoticeHeight = 28;
inline constexpr double updateNoticeFontSize = 12;

} // namespace tembrel::Constants
