/*
 * Prints the facts of one day or of an inclusive range, one line per day. The arguments are
 * checked first, then the holidays of the years touched and the anniversaries are loaded, and only
 * then does the loop hand each day to dayFactsJson or dayFactsLine. The holidays travel through
 * the shared CalendarDataService, the anniversaries as an argument.
 */
#include "cli/DayCommand.h"

#include "anniversaries/AnniversaryStore.h"
#include "cli/DateArguments.h"
#include "cli/DayFacts.h"
#include "cli/HolidayLoading.h"

#include <QJsonDocument>
#include <array>

namespace tembrel {

namespace {

int runDay(const CommandInput& input, QTextStream& out, QTextStream& err) {
    const QStringList days = input.positional();
    if (days.isEmpty() || days.size() > 2)
        return input.refuse(err, QStringLiteral("expected one or two dates"));
    QString error;
    const auto first = parseSupportedDay(days.first(), &error);
    if (!first)
        return input.refuse(err, error);
    const auto last = days.size() == 2 ? parseSupportedDay(days.last(), &error) : first;
    if (!last)
        return input.refuse(err, error);
    if (*last < *first)
        return input.refuse(err, QStringLiteral("the second date is before the first"));
    // Only once the arguments are known good: loading may wait for the network.
    std::vector<int> years;
    // A range over New Year needs both years: 2025-12-30 to 2026-01-02 gives 2025 and 2026.
    for (int year = first->year(); year <= last->year(); ++year)
        years.push_back(year);
    loadHolidays(years, input, err);
    const AnniversaryStore::Contents anniversaries = AnniversaryStore().load();
    // A problem with the list is reported but does not stop the command: the days still print,
    // with whatever anniversaries load returned.
    if (!anniversaries.problem.isEmpty())
        err << "tembrel day: " << anniversaries.problem << '\n';

    const bool json = input.isSet(jsonOption.name);
    for (QDate day = *first; day <= *last; day = day.addDays(1)) {
        const Date start = Date::dayStart(day);
        // Compact JSON holds no line breaks, so each line is one whole object; a range is not
        // wrapped in an array.
        if (json)
            out << QJsonDocument(dayFactsJson(start, anniversaries.anniversaries))
                       .toJson(QJsonDocument::Compact)
                << '\n';
        else
            out << dayFactsLine(start, anniversaries.anniversaries) << '\n';
    }
    return doneStatus;
}

// runDay reads jsonOption itself; loadHolidays reads the other two from the same input.
constexpr std::array options{jsonOption, offlineOption, verboseOption};

} // namespace

const Command dayCommand{
    "day",
    "YYYY-MM-DD [YYYY-MM-DD]",
    "facts of one day or of each day of a range",
    "Dates run from 1901-01-01 to 2099-12-31; a range includes both ends. Each day gives its\n"
    "weekday, lunar date, year (干支 and zodiac), solar term, holiday with its 休/班 mark, and the\n"
    "user's 纪念日 (see tembrel anniversaries).\n"
    "Holidays come from the copy of the dataset built in and the cache; only a year neither has\n"
    "published days of is downloaded first (at most 12 s, not again for a while after a failure;\n"
    "never with --offline). holidaysPublished in --json says whether the day's year has them.",
    options,
    runDay,
};

} // namespace tembrel
