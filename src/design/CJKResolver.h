#pragma once

#include "design/CJKFamily.h"
#include "design/CJKWeight.h"

#include <QFont>
#include <optional>

namespace tembrel::CJKResolver {

// Candidate faces are instantiated at this size for validation, whatever size is asked for.
inline constexpr double probeSize = 12;

// The first candidate face of the family and weight that is real and covers Chinese.
// A miss is not cached, so the search runs again next time.
std::optional<QFont> descriptor(CJKFamily family, CJKWeight weight);

// True when the face has a glyph for 中 (U+4E2D).
bool coversChinese(const QFont& descriptor);

std::optional<QFont> font(CJKFamily family, CJKWeight weight, double size);

} // namespace tembrel::CJKResolver
