/*
 * Reads day, month and year arguments in two stages: hasShape fixes the length and the places of
 * digits and hyphens, then the numbers are checked against the calendar and the supported years.
 * Each parser writes *error only when it returns nullopt, and error must point to a string.
 */
#include "cli/DateArguments.h"

#include "model/CalendarDateRange.h"

namespace tembrel {

namespace {

// Whether text has the shape, where '0' stands for one ASCII digit and anything else for itself:
// "+2025", "2025-3" and full-width digits are no dates.
bool hasShape(const QString& text, QLatin1StringView shape) {
    // Equal lengths keep shape[i] within bounds below.
    if (text.size() != shape.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool fits = shape[i] == u'0' ? text[i] >= u'0' && text[i] <= u'9' : text[i] == shape[i];
        if (!fits)
            return false;
    }
    return true;
}

bool isSupportedYear(int year) {
    return year >= CalendarDateRange::minYear && year <= CalendarDateRange::maxYear;
}

} // namespace

std::optional<QDate> parseSupportedDay(const QString& text, QString* error) {
    const QDate date =
        hasShape(text, QLatin1StringView("0000-00-00")) ? QDate::fromString(text, Qt::ISODate) : QDate();
    // An invalid date stands for a wrong shape as well as an impossible day: 2025-02-30 has the
    // shape, but fromString rejects it.
    if (!date.isValid()) {
        *error = QStringLiteral("not a date of the form YYYY-MM-DD: %1").arg(text);
        return std::nullopt;
    }
    if (!isSupportedYear(date.year())) {
        *error = QStringLiteral("outside the supported range 1901-01-01 ... 2099-12-31: %1").arg(text);
        return std::nullopt;
    }
    return date;
}

std::optional<YearMonth> parseSupportedMonth(const QString& text, QString* error) {
    // 0 stands for a wrong shape, so one test refuses "2025-3" and "2025-13" alike; past it the
    // text is known to have seven characters, which first(4) relies on.
    const int month = hasShape(text, QLatin1StringView("0000-00")) ? text.sliced(5).toInt() : 0;
    if (month < 1 || month > 12) {
        *error = QStringLiteral("not a month of the form YYYY-MM: %1").arg(text);
        return std::nullopt;
    }
    const int year = text.first(4).toInt();
    if (!isSupportedYear(year)) {
        *error = QStringLiteral("outside the supported range 1901-01 ... 2099-12: %1").arg(text);
        return std::nullopt;
    }
    return YearMonth{year, month};
}

std::optional<int> parseSupportedYear(const QString& text, QString* error) {
    if (!hasShape(text, QLatin1StringView("0000"))) {
        *error = QStringLiteral("not a year: %1").arg(text);
        return std::nullopt;
    }
    const int year = text.toInt();
    // Four digits are not enough: "0000" and "2100" pass the shape and are refused here.
    if (!isSupportedYear(year)) {
        *error = QStringLiteral("outside the supported years 1901 ... 2099: %1").arg(year);
        return std::nullopt;
    }
    return year;
}

} // namespace tembrel
