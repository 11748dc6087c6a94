/*
 * Accepts a day only if it matches the pattern, exists in the calendar and falls in a supported
 * year; *error is written only on failure.
 */
#include "cli/DayArguments.h"

#include "model/CalendarDateRange.h"

#include <QRegularExpression>

namespace tembrel {

std::optional<QDate> parseSupportedDay(const QString& text, QString* error) {
    // Built once and kept; \d takes ASCII digits only, as no Unicode option is set.
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate date = pattern.match(text).hasMatch() ? QDate::fromString(text, Qt::ISODate) : QDate();
    if (!date.isValid()) {
        *error = QStringLiteral("not a date of the form YYYY-MM-DD: %1").arg(text);
        return std::nullopt;
    }
    if (date.year() < CalendarDateRange::minYear || date.year() > CalendarDateRange::maxYear) {
        *error = QStringLiteral("outside the supported range 1901-01-01 ... 2099-12-31: %1").arg(text);
        return std::nullopt;
    }
    return date;
}

} // namespace tembrel
