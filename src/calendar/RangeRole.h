#pragma once

namespace tembrel {

// Where a day sits in the selected range, which decides how its cell draws the band.
enum class RangeRole { none, start, middle, end };

} // namespace tembrel
