/*
 * Checks what tembrel makes of its arguments: help, version, tray launch, refusals, option
 * spellings and nested subcommands. Most cases go through test::runTembrel and compare the exit
 * status, the output lines and the error text, while trayLaunches calls runCommandLine itself
 * because it needs the returned outcome. The subcommand cases use a small command table built
 * here, whose handler leaves what it received in g_ran for the test to read afterwards. Each _data
 * slot fills the rows for the slot it is named after, which then runs once per row.
 */
#include "CommandLineRun.h"
#include "LogCapture.h"
#include "TestData.h"
#include "cli/PrivateModule.h"

#include <QTest>
#include <array>

using namespace tembrel;

namespace {

// Joins the lines into one text, so that two whole outputs can be compared, or one searched, in a
// single check.
QString output(const test::CommandRun& run) {
    return run.lines.join(u'\n');
}

// A command with subcommands, as the command table may hold one.
QStringList g_ran;

// Handler of both subcommands. One list records arguments and switch together: "x --flag" leaves
// {"--flag", "x"}. The assignment has to come first, since it replaces whatever the previous run
// left.
int runRecorded(const CommandInput& input, QTextStream&, QTextStream&) {
    g_ran = input.positional();
    if (input.isSet("flag"))
        g_ran.prepend(QStringLiteral("--flag"));
    return doneStatus;
}

// An option without a value: the usage line expected below shows it as [--flag], with no value
// name after it.
constexpr std::array flagOption{CommandOption{"flag", nullptr, "a switch"}};
const Command one{"one", "[ARG]", "the first", nullptr, flagOption, runRecorded};
const Command two{"two", nullptr, "the second", nullptr, {}, runRecorded};
// The table holds addresses, not copies. It can be constexpr although one and two are only const,
// because both have static storage.
constexpr std::array<const Command*, 2> subcommands{&one, &two};
// Has a null where one and two name their handler, and a subcommand table instead, so the first
// argument has to pick the command to run.
const Command group{"group", nullptr, "a group of commands", nullptr, {}, nullptr, subcommands};

// Hands group straight to runCommand, so it need not be in the program's own command table. The
// "tembrel group" given here is the prefix the expected usage and error texts begin with.
test::CommandRun runGroup(const QStringList& args) {
    return test::runCommand(
        [](const QStringList& arguments, QTextStream& out, QTextStream& err) {
            return runCommand(QStringLiteral("tembrel group"), group, arguments, out, err);
        },
        args);
}

} // namespace

// What the program's arguments come to before any command runs: help, version, the tray
// application's launch, refusals; and how a command's options are read.
class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programHelp_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h") << QStringList{"-h"};
        QTest::newRow("help") << QStringList{"help"};
        // Alone, --toggle launches the tray application; here it even comes first, and help must
        // still be printed.
        QTest::newRow("--help wins over --toggle") << QStringList{"--toggle", "--help"};
    }
    void programHelp() {
        QFETCH(QStringList, args);
        const test::CommandRun run = test::runTembrel(args);
        QCOMPARE(run.status, doneStatus);
        QVERIFY(run.error.isEmpty());
        QCOMPARE(run.lines.value(0), QStringLiteral("usage: tembrel [--toggle]"));
        // Every command is listed with its summary, aligned after the longest name, and the exit
        // statuses are told.
        qsizetype width = 14;
        // 14 is the least width. "update-check" has 12 letters and needs 12 + 2 = 14, so it just
        // fits; a name of 13 letters would widen the column to 15 for every row.
        for (const Command* command : commands())
            width = std::max(width, qsizetype(qstrlen(command->name)) + 2);
        for (const Command* command : commands()) {
            const QString row = QStringLiteral("  ") +
                                QString::fromLatin1(command->name).leftJustified(width) +
                                QString::fromUtf8(command->summary);
            QVERIFY2(run.lines.contains(row), command->name);
        }
        QVERIFY(run.lines.contains(QStringLiteral("Exit status: 0 done, 1 failed, 2 bad usage.")));
    }

    // "tembrel help NAME", "tembrel NAME --help" and "-h" give the same text, whose first line
    // is the usage line that refusals quote, and which names every option.
    void commandHelp() {
        // Walks the live command table, so a newly added command is covered without touching this
        // test. A failed check leaves the slot, so the commands after it go unchecked in that run.
        for (const Command* command : commands()) {
            const QString name = QLatin1String(command->name);
            const test::CommandRun help = test::runTembrel({QStringLiteral("help"), name});
            QCOMPARE(help.status, doneStatus);
            QCOMPARE(help.lines.value(0),
                     QStringLiteral("usage: ") + usageLine(QStringLiteral("tembrel ") + name, *command));
            QCOMPARE(output(test::runTembrel({name, QStringLiteral("--help")})), output(help));
            QCOMPARE(output(test::runTembrel({name, QStringLiteral("-h")})), output(help));
            // The two leading spaces tie the match to an option's own row; the usage line writes
            // options as [--name] and would not match.
            for (const CommandOption& option : command->options)
                QVERIFY2(output(help).contains(QStringLiteral("  --") + QLatin1String(option.name)),
                         option.name);
        }
        // The loop takes its expected text from usageLine, so an error in that function would pass
        // there. This literal pins the wording for one command.
        QCOMPARE(test::runTembrel({QStringLiteral("help"), QStringLiteral("cal")}).lines.value(0),
                 QStringLiteral("usage: tembrel cal [YYYY-MM] [--json] [--offline] [--verbose]"));
    }

    void version() {
        const test::CommandRun run = test::runTembrel({QStringLiteral("--version")});
        QCOMPARE(run.status, doneStatus);
        // The literals are joined at compile time, so the macro must expand to a string literal.
        // Comparing the whole list also rules out any further line.
        QCOMPARE(run.lines, QStringList{QStringLiteral("tembrel " TEMBREL_APP_VERSION)});
    }

    void trayLaunches_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("trayCommand");
        QTest::newRow("plain") << QStringList{} << QStringList{};
        QTest::newRow("toggle") << QStringList{"--toggle"} << QStringList{"--toggle"};
        // Repeating the switch is accepted, and it is passed on once.
        QTest::newRow("toggle twice") << QStringList{"--toggle", "--toggle"} << QStringList{"--toggle"};
    }
    void trayLaunches() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, trayCommand);
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const CommandLineOutcome outcome = runCommandLine(args, outStream, errStream);
        // The missing exit status is what tells a launch from a finished run. An empty trayCommand
        // does not: the "plain" row launches with no arguments.
        QCOMPARE(outcome.exitStatus, std::nullopt);
        QCOMPARE(outcome.trayCommand, trayCommand);
        QVERIFY(out.isEmpty() && err.isEmpty());
    }

    // Bad usage exits 2 with one line, before anything else happens: no tray application, no
    // download, no module loaded (there is none to load here).
    void badUsage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown command")
            << QStringList{"frobnicate"} << "tembrel: unknown command frobnicate (see tembrel --help)";
        QTest::newRow("unknown option")
            << QStringList{"--tggle"} << "tembrel: unknown option --tggle (see tembrel --help)";
        // The switch does not end the reading of arguments: the word after it is still looked up,
        // and the message names that word.
        QTest::newRow("toggle with more")
            << QStringList{"--toggle", "cal"} << "tembrel: unknown command cal (see tembrel --help)";
        QTest::newRow("help for no command")
            << QStringList{"help", "frobnicate"}
            << "tembrel help: unknown command frobnicate (usage: tembrel help [COMMAND])";
        QTest::newRow("switch with a value") << QStringList{"cal", "--json=yes"}
                                             << "tembrel cal: unexpected value after '--json' (usage: "
                                                "tembrel cal [YYYY-MM] [--json] [--offline] [--verbose])";
        // The name is cut at the equals sign before it is reported, so --yaml=1 is refused as
        // --yaml.
        QTest::newRow("unknown option with a value") << QStringList{"cal", "--yaml=1"}
                                                     << "tembrel cal: unknown option --yaml (usage: tembrel "
                                                        "cal [YYYY-MM] [--json] [--offline] [--verbose])";
        const QString updateUsage = QStringLiteral(" (usage: tembrel update-check [--json] [--feed URL])");
        QTest::newRow("feed without address")
            << QStringList{"update-check", "--feed"}
            << "tembrel update-check: missing value after '--feed'" + updateUsage;
        QTest::newRow("file feed")
            << QStringList{"update-check", "--feed", "file:///etc/passwd"}
            << "tembrel update-check: not an http or https address: file:///etc/passwd" + updateUsage;
        // The scheme alone would pass, but without "//" the address has no host. This row also
        // joins the value with "=", where the one above gives it as a separate argument.
        QTest::newRow("feed without host")
            << QStringList{"update-check", "--feed=https:appcast.xml"}
            << "tembrel update-check: not an http or https address: https:appcast.xml" + updateUsage;
        QTest::newRow("update-check with an argument")
            << QStringList{"update-check", "now"}
            << "tembrel update-check: unexpected argument: now" + updateUsage;
    }
    void badUsage() {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        // The setting is not put back, so the slots that run later, optionSpellings and
        // subcommands, must manage without modules too.
        PrivateModule::setFolderForTesting(test::freshTestFolder(QStringLiteral("no-modules")));
        test::LogCapture log;
        const test::CommandRun run = test::runTembrel(args);
        QCOMPARE(run.status, usageErrorStatus);
        QVERIFY(run.lines.isEmpty());
        // An exact comparison including the line break, so a second line of error text would fail
        // as well.
        QCOMPARE(run.error, error + u'\n');
        QCOMPARE(log.lines(), QStringList());
    }

    // Options anywhere, in either spelling, and "--" before arguments that look like options.
    void optionSpellings_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("after") << QStringList{"terms", "2025", "--json"};
        QTest::newRow("before") << QStringList{"terms", "--json", "2025"};
        // A single dash still introduces the whole name; it is not read as the four letters j, s,
        // o and n.
        QTest::newRow("one dash") << QStringList{"terms", "2025", "-json"};
        QTest::newRow("twice") << QStringList{"terms", "--json", "2025", "--json"};
        // 2025 would be an argument either way; what counts is that "--" itself is dropped and not
        // taken for one.
        QTest::newRow("end of options") << QStringList{"terms", "--json", "--", "2025"};
    }
    void optionSpellings() {
        QFETCH(QStringList, args);
        const test::CommandRun expected =
            test::runTembrel({QStringLiteral("terms"), QStringLiteral("2025"), QStringLiteral("--json")});
        // Checked before first() is called, which must not be used on an empty list. The prefix
        // test after it keeps two equally wrong outputs from passing as equal.
        QCOMPARE(expected.lines.size(), 1);
        QVERIFY(expected.lines.first().startsWith(u"[{\"date\":\"2025-01-05\""));
        const test::CommandRun run = test::runTembrel(args);
        QCOMPARE(run.status, doneStatus);
        QCOMPARE(run.lines, expected.lines);
    }

    // Within the class this name hides the array of the same name, which group has already taken
    // in above.
    void subcommands() {
        g_ran.clear();
        QCOMPARE(runGroup({QStringLiteral("one"), QStringLiteral("x"), QStringLiteral("--flag")}).status,
                 doneStatus);
        // The extra parentheses are needed: the preprocessor does not respect braces and would
        // split the list at its comma.
        QCOMPARE(g_ran, (QStringList{"--flag", "x"}));
        QCOMPARE(runGroup({QStringLiteral("two")}).status, doneStatus);
        // The list still held two entries from the run before, so finding it empty proves that the
        // handler ran again.
        QCOMPARE(g_ran, QStringList());

        const test::CommandRun help = runGroup({QStringLiteral("--help")});
        QCOMPARE(help.status, doneStatus);
        QCOMPARE(help.lines.value(0), QStringLiteral("usage: tembrel group COMMAND ..."));
        QVERIFY(help.lines.contains(QStringLiteral("  one           the first")));
        QVERIFY(help.lines.contains(QStringLiteral("  two           the second")));
        // After a subcommand's name, -h belongs to that subcommand, and the usage prefix grows by
        // its name.
        QCOMPARE(runGroup({QStringLiteral("one"), QStringLiteral("-h")}).lines.value(0),
                 QStringLiteral("usage: tembrel group one [ARG] [--flag]"));

        QCOMPARE(runGroup({}).error,
                 QStringLiteral("tembrel group: expected a command (usage: tembrel group COMMAND ...)\n"));
        QCOMPARE(runGroup({QStringLiteral("three")}).error,
                 QStringLiteral("tembrel group: unknown command three (usage: tembrel group COMMAND ...)\n"));
        // Options are looked up per subcommand: --flag is known to one but not to two. With
        // neither arguments nor options, the usage line stops after the name.
        QCOMPARE(runGroup({QStringLiteral("two"), QStringLiteral("--flag")}).error,
                 QStringLiteral("tembrel group two: unknown option --flag (usage: tembrel group two)\n"));
        QCOMPARE(runGroup({QStringLiteral("two"), QStringLiteral("--flag")}).status, usageErrorStatus);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
