/*
 * Decides what the program's arguments mean. A first argument that is "help" or names a command is
 * dealt with at once and takes the rest of the arguments; otherwise they are parsed as the
 * program's own options. An outcome with an exit status means the work is done, while one without
 * it leaves the caller to go on with the tray application and trayCommand. One table of commands
 * serves the dispatch, the help texts and commands().
 */
#include "cli/CommandLine.h"

#include "cli/AgendaCommand.h"
#include "cli/AnniversariesCommand.h"
#include "cli/CalCommand.h"
#include "cli/CalendarsCommand.h"
#include "cli/DayCommand.h"
#include "cli/HolidaysCommand.h"
#include "cli/TermsCommand.h"
#include "cli/UpdateCheckCommand.h"

#include <QCommandLineParser>
#include <array>
#include <cstdio>

namespace tembrel {

namespace {

// A new command: a Command in files of its own, and one entry here.
const std::array<const Command*, 8> commandTable{&dayCommand,    &calCommand,           &holidaysCommand,
                                                 &termsCommand,  &anniversariesCommand, &calendarsCommand,
                                                 &agendaCommand, &updateCheckCommand};

// The tray application's own option: what a later launch hands to the running instance (see
// AppDelegate::handleCommand, which knows the same name).
constexpr CommandOption toggleOption{"toggle", nullptr, "show or hide the panel of the running application"};
constexpr CommandOption versionOption{"version", nullptr, "show the version"};
// What the parser is given; --help is not among them, as runCommandLine asks for it through
// asksForHelp.
constexpr std::array programOptions{toggleOption, versionOption};

QString programHelp() {
    HelpRows commandRows;
    for (const Command* command : commandTable)
        commandRows.append({QLatin1String(command->name), QString::fromUtf8(command->summary)});
    commandRows.append({QStringLiteral("help COMMAND"), QStringLiteral("show how a command is used")});
    HelpRows optionRows{{QStringLiteral("--toggle"), QString::fromUtf8(toggleOption.description)},
                        {QStringLiteral("-h, --help"), QStringLiteral("show this help")},
                        {QStringLiteral("--version"), QString::fromUtf8(versionOption.description)}};
    return QStringLiteral("usage: tembrel [--toggle]\n"
                          "       tembrel COMMAND [ARGUMENTS]\n\n"
                          "A tray calendar of China's dates: lunar calendar, solar terms, holidays.\n"
                          "Without a command it starts the tray application, or shows the panel of\n"
                          "the one already running.\n\n"
                          "Options:\n") +
           helpColumns(optionRows) + QStringLiteral("\nCommands:\n") + helpColumns(commandRows) +
           QStringLiteral("\nExit status: 0 done, 1 failed, 2 bad usage.\n");
}

// Compares names exactly, case included, and gives null when none matches, also for an empty
// table; runHelp uses it for subcommand tables too.
const Command* findCommand(std::span<const Command* const> table, const QString& name) {
    for (const Command* command : table) {
        if (name == QLatin1String(command->name))
            return command;
    }
    return nullptr;
}

// "tembrel help", "tembrel help cal", "tembrel help GROUP COMMAND".
int runHelp(const QStringList& names, QTextStream& out, QTextStream& err) {
    if (names.isEmpty()) {
        out << programHelp();
        return doneStatus;
    }
    QString path = QStringLiteral("tembrel");
    std::span<const Command* const> table = commandTable;
    const Command* command = nullptr;
    // Each name is looked up in the table of the command before it, one level deeper per name.
    // names is not empty here, so command is set when the loop ends.
    for (const QString& name : names) {
        command = findCommand(table, name);
        if (!command) {
            // section drops the leading "tembrel": for "tembrel help day x" path is "tembrel day"
            // and the message names "day x". For a first name nothing is left of path, and trimmed
            // removes the blank in front.
            err << "tembrel help: unknown command " << (path.section(u' ', 1) + u' ' + name).trimmed()
                << " (usage: tembrel help [COMMAND])\n";
            return usageErrorStatus;
        }
        path += u' ' + name;
        table = command->subcommands;
    }
    out << helpText(path, *command);
    return doneStatus;
}

} // namespace

std::span<const Command* const> commands() {
    return commandTable;
}

CommandLineOutcome runCommandLine(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (!args.isEmpty()) {
        // Commands come before the option parser, so that options after a command's name reach
        // that command. Only the first argument counts: "--toggle day" goes to the parser and ends
        // as unknown command day.
        if (args.first() == u"help")
            return {runHelp(args.mid(1), out, err), {}};
        if (const Command* command = findCommand(commandTable, args.first()))
            return {runCommand(QStringLiteral("tembrel ") + args.first(), *command, args.mid(1), out, err),
                    {}};
    }

    QCommandLineParser parser;
    if (const auto failure = parseOptions(parser, programOptions, args)) {
        err << "tembrel: " << *failure << " (see tembrel --help)\n";
        return {usageErrorStatus, {}};
    }
    if (asksForHelp(parser)) {
        out << programHelp();
        return {doneStatus, {}};
    }
    // Checked ahead of --version and --toggle, so a stray word is refused even next to a valid
    // option; --help has already won by then.
    if (!parser.positionalArguments().isEmpty()) {
        err << "tembrel: unknown command " << parser.positionalArguments().first()
            << " (see tembrel --help)\n";
        return {usageErrorStatus, {}};
    }
    if (parser.isSet(QLatin1String(versionOption.name))) {
        out << "tembrel " << TEMBREL_APP_VERSION << '\n';
        return {doneStatus, {}};
    }
    if (parser.isSet(QLatin1String(toggleOption.name)))
        return {std::nullopt, {QStringLiteral("--toggle")}};
    return {std::nullopt, {}};
}

CommandLineOutcome runCommandLine(const QStringList& args) {
    // Both streams flush when they are destroyed on return, so the text is written before the
    // caller acts on the outcome.
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(args, out, err);
}

} // namespace tembrel
