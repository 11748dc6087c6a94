/*
 * Implements one subcommand: runTerms checks the arguments, works out the terms and prints them,
 * and the Command object at the end ties it to its name, help text and options. Bad arguments are
 * refused before the first term is printed. In text mode each term is written as soon as it is
 * formatted, while JSON collects in an array.
 */
#include "cli/TermsCommand.h"

#include "cli/DateArguments.h"
#include "cli/SolarTermDays.h"
#include "model/JulianDayConverter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>

namespace tembrel {

namespace {

int runTerms(const CommandInput& input, QTextStream& out, QTextStream& err) {
    const QStringList rest = input.positional();
    if (rest.size() != 1)
        return input.refuse(err, QStringLiteral("expected one year"));
    QString error;
    const auto year = parseSupportedYear(rest.first(), &error);
    if (!year)
        return input.refuse(err, error);

    const bool json = input.isSet(jsonOption.name);
    QJsonArray array;
    for (const YearTerm& term : termsOfYear(*year)) {
        const QString instant = termInstant(term.julianDay).toString(Qt::ISODate);
        // The day comes from the Julian day itself, not from the formatted instant, so the two
        // texts are derived separately.
        const QString day = JulianDayConverter::civilDate(term.julianDay).toString(Qt::ISODate);
        if (json)
            array.append(QJsonObject{{QStringLiteral("name"), term.name},
                                     {QStringLiteral("instant"), instant},
                                     {QStringLiteral("date"), day}});
        else
            out << term.name << "  " << day << "  " << instant << '\n';
    }
    // The array goes out whole, since its brackets must enclose every term.
    if (json)
        out << QJsonDocument(array).toJson(QJsonDocument::Compact) << '\n';
    return doneStatus;
}

constexpr std::array options{jsonOption};

} // namespace

const Command termsCommand{
    "terms",
    "YYYY",
    "the 24 solar terms of a year with their instants (China time)",
    "Years run from 1901 to 2099. Each line gives a term, 小寒 to 冬至, the day it falls on and its\n"
    "instant in Beijing time; with --json, one array of objects with name, date and instant.",
    options,
    runTerms,
};

} // namespace tembrel
