/*
 * Runs a command from its table entry and writes its usage, help and refusals. A group matches its
 * first argument against its subcommands and calls runCommand again with a longer path and the
 * remaining arguments; a plain command has its options parsed, then prints its help or runs. Usage
 * lines, help and parser options all come from the same Command fields, so they agree with each
 * other. Help goes to the output stream, refusals to the error stream.
 */
#include "cli/Command.h"

#include <algorithm>

namespace tembrel {

namespace {

// One shared object serves the parser, the test for help and the help text, so its names and
// description cannot differ between them.
const QCommandLineOption& helpOption() {
    static const QCommandLineOption option({QStringLiteral("h"), QStringLiteral("help")},
                                           QStringLiteral("show this help"));
    return option;
}

// Gives "--name N" for an option with a value name and "--json" for a switch.
QString optionText(const CommandOption& option) {
    QString text = QStringLiteral("--") + QLatin1String(option.name);
    if (option.valueName)
        text += u' ' + QLatin1String(option.valueName);
    return text;
}

int refuse(QTextStream& err, const QString& path, const Command& command, const QString& reason) {
    err << path << ": " << reason << " (usage: " << usageLine(path, command) << ")\n";
    return usageErrorStatus;
}

// The parser's complaint in the form of the commands' own: "unknown option --yaml".
QString parseFailure(const QCommandLineParser& parser, const QStringList& args) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        // The parser reports unknown names without their dashes, so the arguments are searched for
        // the one as the user typed it. For "--yaml=1", typed is "--yaml" and name is "yaml", and
        // the message shows "--yaml".
        for (const QString& arg : args) {
            const QString typed = arg.section(u'=', 0, 0);
            QString name = typed;
            while (name.startsWith(u'-'))
                name.remove(0, 1);
            if (arg.startsWith(u'-') && unknown.contains(name))
                return QStringLiteral("unknown option ") + typed;
        }
        // Reached when no argument matches a reported name; the bare name is shown then.
        return QStringLiteral("unknown option ") + unknown.first();
    }
    // "Missing value after '--feed'." and the like.
    QString text = parser.errorText();
    // The sentence becomes a clause that fits between the path and the usage: "missing value after
    // '--feed'".
    if (text.endsWith(u'.'))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

int runGroup(const QString& path, const Command& group, const QStringList& args, QTextStream& out,
             QTextStream& err) {
    if (args.isEmpty())
        return refuse(err, path, group, QStringLiteral("expected a command"));
    // Help is tested by hand because a group's arguments do not pass through a parser. Just the
    // first one counts here, so "calendars add -h" shows the help of add.
    if (args.first() == u"-h" || args.first() == u"--help") {
        out << helpText(path, group);
        return doneStatus;
    }
    for (const Command* sub : group.subcommands) {
        // The path grows by a word per level, from "tembrel calendars" to "tembrel calendars add",
        // and mid(1) drops the name just used.
        if (args.first() == QLatin1String(sub->name))
            return runCommand(path + u' ' + QLatin1String(sub->name), *sub, args.mid(1), out, err);
    }
    return refuse(err, path, group, QStringLiteral("unknown command ") + args.first());
}

} // namespace

QString helpColumns(const HelpRows& rows) {
    // One width for every list of a help text, wider only for a longer name.
    qsizetype width = 14;
    // The extra 2 keep a gap after the longest entry: 12 characters still fit the width of 14,
    // while 15 widen it to 17.
    for (const auto& row : rows)
        width = std::max(width, row.first.size() + 2);
    QString text;
    for (const auto& [left, right] : rows)
        text += QStringLiteral("  ") + left.leftJustified(width) + right + u'\n';
    return text;
}

int CommandInput::refuse(QTextStream& err, const QString& reason) const {
    // The qualified name is needed, since a plain refuse would find this member instead of the
    // free function.
    return tembrel::refuse(err, m_path, m_command, reason);
}

QString usageLine(const QString& path, const Command& command) {
    QString line = path;
    if (command.arguments)
        line += u' ' + QLatin1String(command.arguments);
    else if (!command.subcommands.empty())
        line += QStringLiteral(" COMMAND ...");
    for (const CommandOption& option : command.options)
        line += QStringLiteral(" [") + optionText(option) + u']';
    return line;
}

QString helpText(const QString& path, const Command& command) {
    QString summary = QString::fromUtf8(command.summary);
    // Changes the first character in place, so a command's summary must not be empty.
    summary[0] = summary[0].toUpper();
    QString text =
        QStringLiteral("usage: ") + usageLine(path, command) + QStringLiteral("\n\n") + summary + u'\n';
    if (command.details)
        text += u'\n' + QString::fromUtf8(command.details) + u'\n';
    if (!command.subcommands.empty()) {
        HelpRows commands;
        for (const Command* sub : command.subcommands)
            commands.append({QLatin1String(sub->name), QString::fromUtf8(sub->summary)});
        text += QStringLiteral("\nCommands:\n") + helpColumns(commands);
    }
    HelpRows options;
    for (const CommandOption& option : command.options)
        options.append({optionText(option), QString::fromUtf8(option.description)});
    // Added by hand because help is not among a command's own options.
    options.append({QStringLiteral("-h, --help"), helpOption().description()});
    text += QStringLiteral("\nOptions:\n") + helpColumns(options);
    // The section drops the program's name from the path: "tembrel calendars" gives "tembrel help
    // calendars COMMAND".
    if (!command.subcommands.empty())
        text += QStringLiteral("\n\"tembrel help %1 COMMAND\" shows how a command is used.\n")
                    .arg(path.section(u' ', 1));
    return text;
}

std::optional<QString> parseOptions(QCommandLineParser& parser, std::span<const CommandOption> options,
                                    const QStringList& args) {
    // "-json" reads as "--json"; no option of ours is a cluster of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(helpOption());
    for (const CommandOption& option : options) {
        const QString name = QLatin1String(option.name);
        const QString description = QString::fromUtf8(option.description);
        // The value name decides whether the parser expects a value; an option without one is a
        // plain switch.
        parser.addOption(option.valueName
                             ? QCommandLineOption(name, description, QLatin1String(option.valueName))
                             : QCommandLineOption(name, description));
    }
    // The parser takes the first argument for the program's name.
    if (parser.parse(QStringList{QStringLiteral("tembrel")} + args))
        return std::nullopt;
    return parseFailure(parser, args);
}

bool asksForHelp(const QCommandLineParser& parser) {
    return parser.isSet(helpOption());
}

int runCommand(const QString& path, const Command& command, const QStringList& args, QTextStream& out,
               QTextStream& err) {
    // This test has to come first, as a group's run function may be null.
    if (!command.subcommands.empty())
        return runGroup(path, command, args, out, err);
    QCommandLineParser parser;
    // Parsing comes before the help test, so "-h" together with an unknown option is refused.
    // Positional arguments are left to run, so help works without the required ones.
    if (const auto failure = parseOptions(parser, command.options, args))
        return refuse(err, path, command, *failure);
    if (asksForHelp(parser)) {
        out << helpText(path, command);
        return doneStatus;
    }
    // CommandInput holds references to the path, command and parser, so a run function must not
    // keep it after returning.
    return command.run(CommandInput(path, command, parser), out, err);
}

} // namespace tembrel
