#pragma once

#include "cli/Command.h"

#include <QStringList>
#include <QTextStream>
#include <optional>
#include <span>

namespace tembrel {

// What the program's arguments come to: a terminal command that ran, a help text or refused
// arguments, with the exit status; or else the tray application, with the command it hands on
// ({} shows the panel, {"--toggle"} toggles it).
struct CommandLineOutcome {
    std::optional<int> exitStatus;
    QStringList trayCommand;
};

// Deals with the program's arguments (without the program's name): "tembrel COMMAND ...",
// "tembrel help [COMMAND]", --help, --version, --toggle.
CommandLineOutcome runCommandLine(const QStringList& args, QTextStream& out, QTextStream& err);
// The same on standard output and standard error.
CommandLineOutcome runCommandLine(const QStringList& args);

// The terminal commands, in the order "tembrel --help" lists them.
std::span<const Command* const> commands();

} // namespace tembrel
