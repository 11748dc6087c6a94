#pragma once

namespace tembrel {

// The weights a view may ask for; mapped onto the platform's font weights where a
// fallback font is made.
enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

} // namespace tembrel
