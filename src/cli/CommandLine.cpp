#include "cli/CommandLine.h"

#include "cli/CalCommand.h"
#include "cli/DayCommand.h"
#include "cli/TermsCommand.h"
#include "cli/UpdateCheckCommand.h"

#include <array>
#include <cstdio>

namespace tembrel {

namespace {

struct Command {
    const char* name;
    CommandFunction run;
};

const std::array commands = {
    Command{"day", runDayCommand},
    Command{"terms", runTermsCommand},
    Command{"update-check", runUpdateCheckCommand},
    Command{"cal", runCalCommand},
};

} // namespace

std::optional<int> runCommandLine(const QStringList& args) {
    if (args.isEmpty())
        return std::nullopt;
    for (const Command& command : commands) {
        if (args.first() == QLatin1String(command.name)) {
            QTextStream out(stdout);
            QTextStream err(stderr);
            const int status = command.run(args.mid(1), out, err);
            out.flush();
            err.flush();
            return status;
        }
    }
    return std::nullopt;
}

} // namespace tembrel
