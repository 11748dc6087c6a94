#include "cli/TermsCommand.h"

#include "cli/CommandLine.h"
#include "cli/SolarTermDays.h"
#include "model/CalendarDateRange.h"
#include "model/JulianDayConverter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace tembrel {

namespace {

int usage(QTextStream& err, const QString& reason) {
    err << "tembrel terms: " << reason << " (usage: tembrel terms YYYY [--json], YYYY in "
        << CalendarDateRange::minYear << " ... " << CalendarDateRange::maxYear << ")\n";
    return usageErrorStatus;
}

} // namespace

int runTermsCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    QStringList rest = args;
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    if (rest.size() != 1)
        return usage(err, QStringLiteral("expected one year"));
    static const QRegularExpression yearPattern(QStringLiteral("^\\d{4}$"));
    const int year = yearPattern.match(rest.first()).hasMatch() ? rest.first().toInt() : 0;
    if (year == 0)
        return usage(err, QStringLiteral("not a year: %1").arg(rest.first()));
    if (year < CalendarDateRange::minYear || year > CalendarDateRange::maxYear)
        return usage(err, QStringLiteral("outside the supported years: %1").arg(year));

    QJsonArray array;
    for (const YearTerm& term : termsOfYear(year)) {
        const QString instant = termInstant(term.julianDay).toString(Qt::ISODate);
        const QString day = JulianDayConverter::civilDate(term.julianDay).toString(Qt::ISODate);
        if (json)
            array.append(QJsonObject{{QStringLiteral("name"), term.name},
                                     {QStringLiteral("instant"), instant},
                                     {QStringLiteral("date"), day}});
        else
            out << term.name << "  " << day << "  " << instant << '\n';
    }
    if (json)
        out << QJsonDocument(array).toJson(QJsonDocument::Compact) << '\n';
    return 0;
}

} // namespace tembrel
