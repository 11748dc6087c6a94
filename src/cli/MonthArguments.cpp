/*
 * Turns a command argument into a year and month, checking its form first and its range second.
 */
#include "cli/MonthArguments.h"

#include <QRegularExpression>

namespace tembrel {

std::optional<YearMonth> parseSupportedMonth(const QString& text, QString* error) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    // Without a match both captures are empty and convert to 0; hasMatch is tested below before
    // either number is used.
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    if (!match.hasMatch() || month < 1 || month > 12) {
        *error = QStringLiteral("not a month of the form YYYY-MM: %1").arg(text);
        return std::nullopt;
    }
    if (year < MonthLayoutIndex::minYear || year > MonthLayoutIndex::maxYear) {
        *error = QStringLiteral("outside the supported range 1901-01 ... 2099-12: %1").arg(text);
        return std::nullopt;
    }
    return YearMonth{year, month};
}

} // namespace tembrel
