/*
 * Prints one month as a text grid or as JSON. The argument is checked first and turned into a
 * layout index, then the holidays of that index's year are loaded, and after that the month block
 * is built, from which either output is made.
 */
#include "cli/CalCommand.h"

#include "cli/DateArguments.h"
#include "cli/HolidayLoading.h"
#include "cli/MonthBlockJson.h"
#include "cli/MonthGridText.h"
#include "model/MonthGrid.h"

#include <QFile>
#include <QJsonDocument>
#include <array>
#include <unistd.h>

namespace tembrel {

namespace {

// Escape codes only for a terminal that wants them (see no-color.org).
bool wantsHighlight(QTextStream& out) {
    // A stream that writes to a string or to another kind of device gives null here, so captured
    // output stays plain.
    const auto* file = qobject_cast<QFile*>(out.device());
    // An empty NO_COLOR counts as unset, and a missing TERM does not turn highlighting off.
    return file && file->handle() >= 0 && ::isatty(file->handle()) &&
           qEnvironmentVariableIsEmpty("NO_COLOR") && qEnvironmentVariable("TERM") != QLatin1String("dumb");
}

int runCal(const CommandInput& input, QTextStream& out, QTextStream& err) {
    const QStringList months = input.positional();
    if (months.size() > 1)
        return input.refuse(err, QStringLiteral("expected at most one month"));

    QString error;
    // An empty month means either no argument or one that did not parse. The next test refuses the
    // second case, so below it an empty month stands for the current one.
    const auto month = months.isEmpty() ? std::nullopt : parseSupportedMonth(months.first(), &error);
    if (!months.isEmpty() && !month)
        return input.refuse(err, error);
    const int index =
        month ? MonthLayoutIndex::index(month->year, month->month) : MonthLayoutIndex::todayIndex();
    // Only once the arguments are known good: loading may wait for the network.
    loadHolidays({MonthLayoutIndex::yearMonth(index).year}, input, err);

    const MonthBlock block = buildMonthBlock(index);
    // The compact form puts the whole month on one line.
    if (input.isSet(jsonOption.name))
        out << QJsonDocument(monthBlockJson(block)).toJson(QJsonDocument::Compact) << '\n';
    else
        out << monthGridText(block, wantsHighlight(out));
    return doneStatus;
}

// Command keeps a span of its options, not a copy, so this array needs static storage.
constexpr std::array options{jsonOption, offlineOption, verboseOption};

} // namespace

const Command calCommand{
    "cal",
    "[YYYY-MM]",
    "a month as a Monday-first grid (default: this month)",
    "Months run from 1901-01 to 2099-12; without one, this month in China. Each day shows its\n"
    "lunar text, solar term or festival and its 休/班 mark; on a terminal, weekends and today are\n"
    "highlighted unless NO_COLOR is set or TERM is dumb. Holidays come from the copy of the dataset\n"
    "built in and the cache; only a year neither has published days of is downloaded first (at\n"
    "most 12 s, not again for a while after a failure; never with --offline).",
    options,
    runCal,
};

} // namespace tembrel
