#include "cli/DayCommand.h"

#include "cli/CommandLine.h"
#include "cli/DayArguments.h"
#include "cli/DayFacts.h"
#include "cli/HolidayLoading.h"

#include <QJsonDocument>

namespace tembrel {

namespace {

int usage(QTextStream& err, const QString& reason) {
    err << "tembrel day: " << reason
        << " (usage: tembrel day YYYY-MM-DD [YYYY-MM-DD] [--json] [--offline])\n";
    return usageErrorStatus;
}

} // namespace

int runDayCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    QStringList days = args;
    const bool offline = takeOfflineOption(days);
    const bool json = days.removeAll(QStringLiteral("--json")) > 0;
    if (days.isEmpty() || days.size() > 2)
        return usage(err, QStringLiteral("expected one or two dates"));
    QString error;
    const auto first = parseSupportedDay(days.first(), &error);
    if (!first)
        return usage(err, error);
    const auto last = days.size() == 2 ? parseSupportedDay(days.last(), &error) : first;
    if (!last)
        return usage(err, error);
    if (*last < *first)
        return usage(err, QStringLiteral("the second date is before the first"));
    // Only once the arguments are known good: loading may wait for the network.
    loadHolidays(offline);

    for (QDate day = *first; day <= *last; day = day.addDays(1)) {
        const Date start = Date::dayStart(day);
        if (json)
            out << QJsonDocument(dayFactsJson(start)).toJson(QJsonDocument::Compact) << '\n';
        else
            out << dayFactsLine(start) << '\n';
    }
    return 0;
}

} // namespace tembrel
