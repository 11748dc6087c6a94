#include "app/cli/CommandLine.h"
#include "model/Date.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (const auto status = tembrel::runCommandLine(args))
        return *status;
    if (args.isEmpty()) {
        // The tray application is not part of this build yet: show today instead.
        return *tembrel::runCommandLine({QStringLiteral("day"), tembrel::Date::now().isoDayText()});
    }
    std::fprintf(stderr, "tembrel: unknown command %s\n", qPrintable(args.first()));
    return tembrel::usageErrorStatus;
}
