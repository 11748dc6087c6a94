#pragma once

#include "model/MonthLayoutIndex.h"

#include <QString>
#include <optional>

namespace tembrel {

// A strict YYYY-MM inside the supported range 1901-01 ... 2099-12, or nullopt with a
// one-line reason in *error.
std::optional<YearMonth> parseSupportedMonth(const QString& text, QString* error);

} // namespace tembrel
