/*
 * Implements a subcommand that checks its arguments here and leaves the network work to the online
 * module. The feed address is settled first, then the module is loaded, then its checkForUpdate
 * prints the outcome and supplies the exit status.
 */
#include "cli/UpdateCheckCommand.h"

#include "cli/OnlineModule.h"

#include <QUrl>
#include <array>

namespace tembrel {

namespace {

constexpr CommandOption feedOption{"feed", "URL", "check this http or https feed instead of the build's"};

int runUpdateCheck(const CommandInput& input, QTextStream& out, QTextStream& err) {
    if (!input.positional().isEmpty())
        return input.refuse(err, QStringLiteral("unexpected argument: %1").arg(input.positional().first()));
    // Stays empty without --feed, which tells checkForUpdate to use the build's own.
    QUrl feed;
    if (input.isSet(feedOption.name)) {
        const QString text = input.value(feedOption.name);
        feed = QUrl(text, QUrl::StrictMode);
        const QString scheme = feed.scheme().toLower();
        // A valid URL is not enough: an ftp address fails on its scheme, and https:path on its
        // missing host.
        if (!feed.isValid() || (scheme != u"https" && scheme != u"http") || feed.host().isEmpty())
            return input.refuse(err, QStringLiteral("not an http or https address: %1").arg(text));
    }
    // Only once the arguments are known good: the module brings the network libraries.
    const OnlineFunctions* online = onlineFunctions();
    // The reason is already in the log, so nothing goes to err.
    if (!online)
        return failedStatus;
    return online->checkForUpdate(feed, input.isSet(jsonOption.name), out);
}

constexpr std::array options{jsonOption, feedOption};

} // namespace

const Command updateCheckCommand{
    "update-check",
    nullptr,
    "one update check against the release feed",
    "Prints whether a newer release exists and, if so, its version, download address and notes.\n"
    "Leaves the application's own update state (last check, dismissed version) untouched.\n"
    "Exit status 0 when up to date or a newer release exists, 1 when the check failed.",
    options,
    runUpdateCheck,
};

} // namespace tembrel
