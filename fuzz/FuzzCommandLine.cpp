// The program's arguments, split at zero bytes: whatever they are, the command line must answer
// with an exit status of its own (0, 1 or 2, a refusal saying why) or hand the tray one of its
// two commands, without crashing. The network side is never loaded, so nothing leaves the machine.
#include "FuzzSupport.h"
#include "cli/CommandLine.h"
#include "cli/DateArguments.h"
#include "cli/PrivateModule.h"
#include "model/SystemLog.h"

using namespace tembrel;
using fuzz::require;

namespace {

constexpr qsizetype maxArguments = 12;
// A long range of days is allowed and only slow (every day printed): it shows nothing new.
constexpr qint64 maxDaysApart = 62;

bool asksForALongRange(const QStringList& args) {
    QList<QDate> days;
    QString ignored;
    for (const QString& arg : args) {
        if (const auto day = parseSupportedDay(arg, &ignored))
            days.append(*day);
    }
    for (const QDate& a : days) {
        for (const QDate& b : days) {
            if (a.daysTo(b) > maxDaysApart)
                return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    const QString folder = fuzz::scratchFolder("cli");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(folder + QStringLiteral("/cache")));
    // An empty module folder: a command that wants the network gets the refusal instead.
    PrivateModule::setFolderForTesting(folder);
    setLogSinkForTesting([](const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList args;
    for (const QByteArray& arg : fuzz::bytesOf(data, size).split('\0'))
        args.append(QString::fromUtf8(arg));
    if (args.size() > maxArguments || asksForALongRange(args))
        return 0;

    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const CommandLineOutcome outcome = runCommandLine(args, outStream, errStream);
    outStream.flush();
    errStream.flush();
    if (!outcome.exitStatus) {
        require(outcome.trayCommand.isEmpty() ||
                outcome.trayCommand == QStringList{QStringLiteral("--toggle")});
        return 0;
    }
    const int status = *outcome.exitStatus;
    require(status == doneStatus || status == failedStatus || status == usageErrorStatus);
    require(outcome.trayCommand.isEmpty());
    if (status == usageErrorStatus)
        require(err.startsWith(QStringLiteral("tembrel")));
    return 0;
}
