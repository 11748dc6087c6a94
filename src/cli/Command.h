#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>
#include <span>
#include <utility>

namespace tembrel {

// The program's exit statuses.
inline constexpr int doneStatus = 0;
inline constexpr int failedStatus = 1;
inline constexpr int usageErrorStatus = 2;

// An option of a terminal command: --name, or --name VALUE when it has a value name.
struct CommandOption {
    const char* name;
    const char* valueName; // nullptr for a switch
    const char* description;
};

inline constexpr CommandOption jsonOption{"json", nullptr, "print JSON instead of text"};
inline constexpr CommandOption offlineOption{"offline", nullptr,
                                             "use the bundled and cached holidays only, download nothing"};
inline constexpr CommandOption verboseOption{"verbose", nullptr, "say why a year's holidays are missing"};

class CommandInput;

// A terminal command as the command table lists it: what its usage texts say, the options it
// takes and the function that runs it. A command with subcommands (tembrel NAME SUB ...) has no
// run function of its own; each subcommand is a command in turn.
struct Command {
    const char* name;
    const char* arguments; // what its usage line shows before the options, e.g. "[YYYY-MM]"
    const char* summary;   // one line for the list of commands
    const char* details;   // further lines for its help, or nullptr
    std::span<const CommandOption> options;
    int (*run)(const CommandInput& input, QTextStream& out, QTextStream& err);
    std::span<const Command* const> subcommands = {};
};

// One command's arguments, parsed against its options.
class CommandInput {
public:
    CommandInput(const QString& path, const Command& command, const QCommandLineParser& parser)
        : m_path(path), m_command(command), m_parser(parser) {}

    bool isSet(const char* option) const { return m_parser.isSet(QLatin1String(option)); }
    QString value(const char* option) const { return m_parser.value(QLatin1String(option)); }
    QStringList positional() const { return m_parser.positionalArguments(); }
    // How the command was called ("tembrel cal").
    const QString& path() const { return m_path; }
    // Refuses the arguments with one line on err, "tembrel NAME: reason (usage: ...)", and
    // returns usageErrorStatus.
    int refuse(QTextStream& err, const QString& reason) const;

private:
    const QString& m_path;
    const Command& m_command;
    const QCommandLineParser& m_parser;
};

// Two columns for the help texts, the second aligned after the widest of the first.
using HelpRows = QList<std::pair<QString, QString>>;
QString helpColumns(const HelpRows& rows);

// "tembrel cal [YYYY-MM] [--json] [--offline]"; path is how the command is called ("tembrel cal").
QString usageLine(const QString& path, const Command& command);
// What -h/--help and "tembrel help NAME" print.
QString helpText(const QString& path, const Command& command);

// Adds the options and -h/--help to parser and parses args against them: nullopt when they
// parse, else the reason in the commands' words ("unknown option --yaml").
std::optional<QString> parseOptions(QCommandLineParser& parser, std::span<const CommandOption> options,
                                    const QStringList& args);
bool asksForHelp(const QCommandLineParser& parser);

// Parses args (those after the command's name) against the command's options and runs it, or
// prints its help for -h/--help, or refuses arguments it cannot parse; returns the exit status.
int runCommand(const QString& path, const Command& command, const QStringList& args, QTextStream& out,
               QTextStream& err);

} // namespace tembrel
