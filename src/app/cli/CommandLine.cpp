/*
 * Looks up the first argument in a table of commands and runs the match with the remaining
 * arguments, loading holidays first where the table asks for it. The result is the command's exit
 * status, or nullopt when there is no argument or no match, which leaves the caller to decide what
 * happens then.
 */
#include "app/cli/CommandLine.h"

#include "app/cli/CalCommand.h"
#include "app/cli/DayCommand.h"
#include "app/cli/HolidayLoading.h"
#include "app/cli/TermsCommand.h"
#include "app/cli/UpdateCheckCommand.h"

#include <array>
#include <cstdio>

namespace tembrel {

namespace {

struct Command {
    const char* name;
    CommandFunction run;
    bool showsHolidays; // loads the holiday years first ("--offline": from the cache only)
};

const std::array commands = {
    Command{"day", runDayCommand, true},
    Command{"terms", runTermsCommand, false},
    Command{"update-check", runUpdateCheckCommand, false},
    Command{"cal", runCalCommand, true},
};

} // namespace

std::optional<int> runCommandLine(const QStringList& args) {
    if (args.isEmpty())
        return std::nullopt;
    for (const Command& command : commands) {
        if (args.first() == QLatin1String(command.name)) {
            QTextStream out(stdout);
            QTextStream err(stderr);
            QStringList commandArgs = args.mid(1);
            // The option is taken out before the command sees its arguments. Commands that show no
            // holidays receive "--offline" like any other argument.
            if (command.showsHolidays)
                loadHolidays(takeOfflineOption(commandArgs));
            const int status = command.run(commandArgs, out, err);
            out.flush();
            err.flush();
            return status;
        }
    }
    return std::nullopt;
}

} // namespace tembrel
