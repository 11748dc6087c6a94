#pragma once

// The hero line's separator, kept free of GUI headers so that the calendar view model,
// which joins the hero line, stays QtCore-only; re-exported by design/Constants.h.

#include <QStringView>

namespace tembrel::Constants {

inline constexpr QStringView heroSubtitleSeparator = u" \u00B7 ";

} // namespace tembrel::Constants
