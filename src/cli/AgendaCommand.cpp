/*
 * Parses the arguments of the agenda command and passes them as an AgendaRequest to the agenda
 * module, which does the printing. Argument mistakes are refused before the module is loaded, so
 * they cost neither the loading nor any network access. The exit status is the refusal's,
 * failedStatus when the module is unavailable, or whatever the module returns.
 */
#include "cli/AgendaCommand.h"

#include "cli/AgendaModule.h"
#include "cli/CommandApplication.h"
#include "cli/DateArguments.h"
#include "model/Date.h"

#include <QDateTime>
#include <array>

namespace tembrel {

namespace {

constexpr CommandOption localOption{"local", nullptr, "times on this machine's clock, not China's"};
constexpr CommandOption cachedOption{"offline", nullptr, "use the copies on disk only, fetch nothing"};

int runAgenda(const CommandInput& input, QTextStream& out, QTextStream& err) {
    const QStringList args = input.positional();
    if (args.size() > 2)
        return input.refuse(err, QStringLiteral("unexpected argument: %1").arg(args.at(2)));
    AgendaRequest request;
    request.json = input.isSet(jsonOption.name);
    request.localTime = input.isSet(localOption.name);
    request.offline = input.isSet(cachedOption.name);
    // Today of the frame the times are shown in: the two differ around midnight.
    const Date now = Date::now();
    // At 20:00 UTC on 1 March it is already 04:00 on 2 March in China, so a machine set to UTC
    // would start from a different day with --local.
    request.from =
        request.localTime ? QDateTime::fromMSecsSinceEpoch(now.msecsSinceEpoch()).date() : now.chinaDate();
    QString error;
    if (!args.isEmpty()) {
        const std::optional<QDate> from = parseSupportedDay(args.at(0), &error);
        if (!from)
            return input.refuse(err, error);
        request.from = *from;
    }
    // A lone FROM, or no argument at all, therefore means a single day, as both ends are included.
    request.to = request.from;
    if (args.size() == 2) {
        const std::optional<QDate> to = parseSupportedDay(args.at(1), &error);
        if (!to)
            return input.refuse(err, error);
        // Equal days pass and ask for that one day.
        if (*to < request.from)
            return input.refuse(err, QStringLiteral("TO is before FROM"));
        request.to = *to;
    }
    // Only once the arguments are known good: the module brings libical and the network.
    const AgendaFunctions* agenda = agendaFunctions();
    // Nothing is written to err here, since agendaFunctions() has already logged the reason.
    if (!agenda)
        return failedStatus;
    // Created only when there is work to do, and kept alive until printAgenda() has returned.
    const CommandApplication application;
    return agenda->printAgenda(request, out, err);
}

constexpr std::array options{jsonOption, localOption, cachedOption};

} // namespace

const Command agendaCommand{
    "agenda",
    "[FROM [TO]]",
    "the subscribed calendars' events from one day to another",
    "Days as YYYY-MM-DD, both included; without them, today. Every occurrence that touches those\n"
    "days, all-day ones before timed ones that start with them. Copies older than half an hour are\n"
    "fetched again first. With --json one object per occurrence and line: title, calendar, allDay,\n"
    "start and end (ISO 8601 with the offset of China, or of this machine with --local; an all-day\n"
    "event spans its days' midnights, the end excluded), location and url when the event has them.",
    options,
    runAgenda,
};

} // namespace tembrel
