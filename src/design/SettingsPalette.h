#pragma once

#include "design/Palette.h"
#include "design/Tone.h"

// The settings window's colours.
namespace tembrel::Constants::SettingsPalette {

inline constexpr Palette background{0xFAFAF8, 0x1E1E1C};
inline constexpr Palette surface{0xFFFFFF, 0x262624};
inline constexpr Palette surfaceDim{0xF4F4F1, 0x31312E};
inline constexpr Palette surfacePaper{0xF7F6F1, 0x1B1A17};
inline constexpr Palette border{0xE8E8E3, 0x383835};
inline constexpr Palette textPrimary{0x1A1A18, 0xEDEDE9};
inline constexpr Palette textSecondary{0x74746D, 0x8A8A83};
inline constexpr Palette textTertiary{0xB5B5AE, 0x5E5E58};
inline constexpr Palette textControl{0x4E4E49, 0xC2C2BA};
inline constexpr Palette toggleOff{0xDBDBD5, 0x45453F};
inline constexpr Palette accent = Accent::jade;
// The window's own edge where no compositor draws a shadow: visible on light and dark desktops.
inline constexpr Palette windowEdge{0xB0B0A9, 0x55554F};

} // namespace tembrel::Constants::SettingsPalette
