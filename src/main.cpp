#include "cli/CommandLine.h"
#include "cli/PrivateModule.h"
#include "model/XdgEnvironment.h"
#include "shell/TrayModule.h"

#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[]) {
    // The environment is the process's: this holds for the modules too.
    tembrel::XdgEnvironment::ignoreRelativePaths();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const tembrel::CommandLineOutcome outcome = tembrel::runCommandLine(args);
    if (outcome.exitStatus)
        return *outcome.exitStatus;

    // Only the tray application needs the GUI libraries: they are loaded with it, now.
    const auto entry = tembrel::PrivateModule::entry<tembrel::TrayModuleEntry>(tembrel::trayModuleName,
                                                                               tembrel::trayModuleSymbol);
    if (!entry)
        return tembrel::failedStatus;
    const tembrel::TrayModule& tray = *entry();
    if (!tray.desktopAvailable()) {
        std::fprintf(stderr, "tembrel: 没有桌面会话，托盘需要图形桌面；以下为本月日历。\n");
        return *tembrel::runCommandLine({QStringLiteral("cal")}).exitStatus;
    }
    return tray.run(argc, argv, outcome.trayCommand);
}
