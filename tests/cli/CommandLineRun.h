#pragma once

#include "CommandRun.h"
#include "cli/CommandLine.h"

namespace tembrel::test {

// What "tembrel ARGS" printed and returned, run in this process; status -1 when the arguments
// start the tray application instead.
inline CommandRun runTembrel(const QStringList& args) {
    return runCommand(
        [](const QStringList& arguments, QTextStream& out, QTextStream& err) {
            return runCommandLine(arguments, out, err).exitStatus.value_or(-1);
        },
        args);
}

} // namespace tembrel::test
