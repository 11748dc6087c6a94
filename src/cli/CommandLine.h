#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

namespace tembrel {

// A terminal command: arguments after its name, output and error streams; returns the exit status.
using CommandFunction = int (*)(const QStringList& args, QTextStream& out, QTextStream& err);

// Runs the terminal command named by args[0] (args excludes the program name); nullopt when
// args[0] names no command, so that the caller starts the desktop application instead.
std::optional<int> runCommandLine(const QStringList& args);

// Exit status for unusable arguments.
inline constexpr int usageErrorStatus = 2;

} // namespace tembrel
