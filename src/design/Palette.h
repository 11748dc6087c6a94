#pragma once

#include "design/Color.h"
#include "design/ColorScheme.h"

#include <cstdint>

namespace tembrel {

// A colour with one value for the light and one for the dark appearance.
struct Palette {
    std::uint32_t lightHex;
    std::uint32_t darkHex;
    QColor light;
    QColor dark;

    constexpr Palette(std::uint32_t lightValue, std::uint32_t darkValue)
        : lightHex(lightValue), darkHex(darkValue), light(colorFromHex(lightValue)),
          dark(colorFromHex(darkValue)) {}

    constexpr QColor color(OptionalColorScheme scheme) const { return isDark(scheme) ? dark : light; }
};

} // namespace tembrel
