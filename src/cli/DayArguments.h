#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace tembrel {

// A strict YYYY-MM-DD inside the supported range 1901-01-01 ... 2099-12-31, or nullopt
// with a one-line reason in *error.
std::optional<QDate> parseSupportedDay(const QString& text, QString* error);

} // namespace tembrel
