#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace tembrel::SolarTermFile {

// A year term list has one Julian day per entry of the 31 term names.
inline constexpr qsizetype termCount = 31;

// The cached term list of `year`, accepted only when it is what the computation gives: a JSON
// array of exactly 31 finite numbers whose first, middle and last entries match a fresh
// computation within a second, and whose steps are those of the Sun (14.6 to 15.85 days
// each, changing as smoothly as its speed does). Anything else is no list, with a short
// reason in *error. Numbers are written in their shortest exact form, so they read back equal.
std::optional<QList<double>> decode(const QByteArray& json, int year, QString* error);
QByteArray encode(const QList<double>& julianDays);

} // namespace tembrel::SolarTermFile
