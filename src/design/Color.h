#pragma once

#include <QColor>
#include <cstdint>

namespace tembrel {

// One opaque sRGB colour from a 0xRRGGBB number; bits above bit 23 are ignored.
constexpr QColor colorFromHex(std::uint32_t hex) {
    return QColor(static_cast<int>((hex >> 16) & 0xFF), static_cast<int>((hex >> 8) & 0xFF),
                  static_cast<int>(hex & 0xFF));
}

} // namespace tembrel
