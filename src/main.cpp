#include "cli/CommandLine.h"
#include "model/XdgEnvironment.h"
#include "platform/DesktopSession.h"
#include "shell/AppDelegate.h"
#include "shell/TembrelMain.h"

#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[]) {
    tembrel::XdgEnvironment::ignoreRelativePaths();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (const auto status = tembrel::runCommandLine(args))
        return *status;
    if (!tembrel::AppDelegate::acceptsCommand(args)) {
        std::fprintf(stderr, "tembrel: unknown command %s\n", qPrintable(args.first()));
        return tembrel::usageErrorStatus;
    }
    if (!tembrel::DesktopSession::isAvailable()) {
        std::fprintf(stderr, "tembrel: 没有桌面会话，托盘需要图形桌面；以下为本月日历。\n");
        return *tembrel::runCommandLine({QStringLiteral("cal")});
    }
    return tembrel::tembrelMain::main(argc, argv, args);
}
