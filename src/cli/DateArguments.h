#pragma once

#include "model/MonthLayoutIndex.h"

#include <QDate>
#include <QString>
#include <optional>

namespace tembrel {

// The commands' date arguments, strict and inside the supported range 1901 ... 2099, or nullopt
// with a one-line reason in *error.
std::optional<QDate> parseSupportedDay(const QString& text, QString* error);       // YYYY-MM-DD
std::optional<YearMonth> parseSupportedMonth(const QString& text, QString* error); // YYYY-MM
std::optional<int> parseSupportedYear(const QString& text, QString* error);        // YYYY

} // namespace tembrel
