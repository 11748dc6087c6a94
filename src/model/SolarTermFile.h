#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

namespace tembrel::SolarTermFile {

// A year term list has one Julian day per entry of the 31 term names.
inline constexpr qsizetype termCount = 31;

// The cached form of a year term list: a JSON array of exactly 31 finite numbers, anything
// else is no list. Numbers are written in their shortest exact form, so they read back equal.
std::optional<QList<double>> decode(const QByteArray& json);
QByteArray encode(const QList<double>& julianDays);

} // namespace tembrel::SolarTermFile
