/*
 * Defines the accent and the panel's colour roles as compile-time pairs, light value first and
 * dark second, from which Palette::color picks by scheme.
 */
#pragma once

#include "design/Palette.h"

namespace tembrel::Constants {

namespace Accent {

// Both the panel's and the settings window's accent copy this pair, so a change here recolours
// both.
inline constexpr Palette jade{0x006D87, 0x3AA5BC};

} // namespace Accent

// The panel's colour roles.
namespace Tone {

inline constexpr Palette accent = Accent::jade;
inline constexpr Palette ink{0x111827, 0xF2F4F7};
inline constexpr Palette sub{0x737B87, 0x9099A5};
// Lighter in the light scheme than in the dark one, the reverse of sub, because endpoint is black
// in light and near white in dark.
inline constexpr Palette subOnEndpoint{0xD1D5DB, 0x6B7280};
inline constexpr Palette muted{0x6B7280, 0x9AA1A9};
inline constexpr Palette weekday{0x4B5563, 0xC3C9D1};
inline constexpr Palette restDay{0x9D2933, 0xFF8A94};
inline constexpr Palette anniversary{0xB45309, 0xF5A524};
inline constexpr Palette endpoint{0x000000, 0xF2F4F7};
// Flips together with endpoint to keep contrast: white on black in light, near black on near white
// in dark.
inline constexpr Palette onEndpoint{0xFFFFFF, 0x17191C};
inline constexpr Palette rangeTrack{0x1A1A1A, 0xF2F4F7};
inline constexpr Palette hover{0xF3F4F6, 0x26292E};
inline constexpr Palette hoverDeep{0xD1D5DB, 0x4B5563};
inline constexpr Palette card{0xFFFFFF, 0x1A1D20};
inline constexpr Palette hairline{0xF3F4F6, 0x272A2F};
inline constexpr Palette divider{0xD3D8DE, 0x343940};
inline constexpr Palette track{0xE5E7EB, 0x34383E};
inline constexpr Palette well{0xF3F4F6, 0x24272B};
inline constexpr Palette wellEdge{0xEEEFF2, 0x1C1F22};
inline constexpr Palette pinCap{0xFFFFFF, 0x33373C};
inline constexpr Palette pinCapSunken{0xE9EBEC, 0x232629};

} // namespace Tone

} // namespace tembrel::Constants
