#pragma once

#include <optional>

namespace tembrel {

// The appearance a colour is resolved for. Callers pass std::nullopt when the
// appearance is not known; every resolver then takes the light member.
enum class ColorScheme { light, dark };

using OptionalColorScheme = std::optional<ColorScheme>;

constexpr bool isDark(OptionalColorScheme scheme) {
    return scheme == ColorScheme::dark;
}

} // namespace tembrel
