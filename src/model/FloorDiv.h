#pragma once

#include <QtGlobal>

namespace tembrel {

// Integer division rounded toward minus infinity, so that instants before 1970 fall on the day
// (or second) they belong to instead of the one after.
constexpr qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace tembrel
