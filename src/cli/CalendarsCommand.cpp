/*
 * Offers the calendar subscriptions as a group of subcommands. Each one checks its arguments, then
 * hands the work to a function from the agenda module's table and returns that function's result
 * as the exit status. The group itself has no run function: runCommand sees its subcommands and
 * picks one by name.
 */
#include "cli/CalendarsCommand.h"

#include "cli/AgendaModule.h"
#include "cli/CommandApplication.h"

#include <array>

namespace tembrel {

namespace {

constexpr CommandOption nameOption{"name", "N", "the calendar's name (default: the feed's own)"};

// Only once the arguments are known good: the module brings libical and the network.
template <typename Run> int withModule(Run run) {
    // Without the module's function table the command ends with failedStatus before an application
    // object is created.
    const AgendaFunctions* agenda = agendaFunctions();
    if (!agenda)
        return failedStatus;
    // Fetches and the feeds' worker hand their results back through an event loop.
    const CommandApplication application;
    // The application object is a local of this function, so it lives for the whole of run and is
    // gone once the status is returned.
    return run(*agenda);
}

// Called once the number of arguments is known to be wrong. The first surplus argument is named:
// with one expected and "a b" given, index 1 is b. With one expected and none given, the message
// is "expected one argument".
int refuseArguments(const CommandInput& input, QTextStream& err, qsizetype expected) {
    const QStringList args = input.positional();
    if (args.size() > expected)
        return input.refuse(err, QStringLiteral("unexpected argument: %1").arg(args.at(expected)));
    return input.refuse(err, expected == 1 ? QStringLiteral("expected one argument")
                                           : QStringLiteral("expected no argument"));
}

int runAdd(const CommandInput& input, QTextStream& out, QTextStream& err) {
    if (input.positional().size() != 1)
        return refuseArguments(input, err, 1);
    const QString name = input.isSet(nameOption.name) ? input.value(nameOption.name).trimmed() : QString();
    // A --name of nothing but spaces is refused, so an empty name reaches addCalendar just when
    // the option was left out, which is the case of the feed's own name.
    if (input.isSet(nameOption.name) && name.isEmpty())
        return input.refuse(err, QStringLiteral("--name is empty"));
    // Capturing by reference works because withModule calls the lambda before it returns.
    return withModule([&](const AgendaFunctions& agenda) {
        return agenda.addCalendar(input.positional().first(), name, out, err);
    });
}

int runList(const CommandInput& input, QTextStream& out, QTextStream& err) {
    if (!input.positional().isEmpty())
        return refuseArguments(input, err, 0);
    const bool json = input.isSet(jsonOption.name);
    return withModule([&](const AgendaFunctions& agenda) { return agenda.listCalendars(json, out, err); });
}

int runRemove(const CommandInput& input, QTextStream& out, QTextStream& err) {
    if (input.positional().size() != 1)
        return refuseArguments(input, err, 1);
    return withModule([&](const AgendaFunctions& agenda) {
        // Trimmed as --name is in runAdd, so stray spaces around the name do not matter.
        return agenda.removeCalendar(input.positional().first().trimmed(), out, err);
    });
}

int runRefresh(const CommandInput& input, QTextStream& out, QTextStream& err) {
    if (!input.positional().isEmpty())
        return refuseArguments(input, err, 0);
    // The exit status 1 promised in the help comes from refreshCalendars and is passed on
    // unchanged.
    return withModule([&](const AgendaFunctions& agenda) { return agenda.refreshCalendars(out, err); });
}

// The commands below hold spans of these arrays, which therefore need static storage.
constexpr std::array addOptions{nameOption};
constexpr std::array listOptions{jsonOption};

const Command addCommand{
    "add",
    "ADDRESS",
    "subscribe to a calendar and fetch it",
    "ADDRESS is an https:// or webcal:// address (webcal is fetched as https), or the path of a\n"
    "local .ics file. Plain http only to this machine: the address usually holds a secret.",
    addOptions,
    runAdd,
};

const Command listCommand{
    "list",
    nullptr,
    "the calendars, their colours and how their last refresh went",
    "Addresses show their host (or a file's name) only. With --json one object per calendar and\n"
    "line: id, name, color, hidden, address, updated and checked (ISO 8601, or null), error.",
    listOptions,
    runList,
};

// With null details and no options, its help has no extra paragraph and lists just -h, --help.
const Command removeCommand{"remove", "NAME", "remove the calendar of that name (or id) and its copy",
                            nullptr,  {},     runRemove};

const Command refreshCommand{
    "refresh",
    nullptr,
    "fetch every calendar now",
    "Exit status 1 when a calendar could not be fetched or read; its last good copy stays.",
    {},
    runRefresh,
};

// Both the lookup and the help's list of commands walk this array in order, so a new subcommand
// has to be entered here to be found.
const std::array<const Command*, 4> subcommands{&addCommand, &listCommand, &removeCommand, &refreshCommand};

} // namespace

// The null run function is never called, because runCommand turns to the subcommands first
// whenever there are some.
const Command calendarsCommand{
    "calendars",
    "COMMAND",
    "calendar subscriptions (iCalendar feeds and files)",
    "The same list as the application's 日程 settings, in $XDG_CONFIG_HOME/tembrel/calendars.json.",
    {},
    nullptr,
    subcommands,
};

} // namespace tembrel
