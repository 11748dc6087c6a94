#include "cli/CalCommand.h"

#include "cli/CommandLine.h"
#include "cli/HolidayLoading.h"
#include "cli/MonthArguments.h"
#include "cli/MonthBlockJson.h"
#include "cli/MonthGridText.h"
#include "model/MonthGrid.h"

#include <QFile>
#include <QJsonDocument>
#include <unistd.h>

namespace tembrel {

namespace {

int usage(QTextStream& err, const QString& reason) {
    err << "tembrel cal: " << reason << " (usage: tembrel cal [YYYY-MM] [--json] [--offline])\n";
    return usageErrorStatus;
}

// Escape codes only for a terminal that wants them (see no-color.org).
bool wantsHighlight(QTextStream& out) {
    const auto* file = qobject_cast<QFile*>(out.device());
    return file && file->handle() >= 0 && ::isatty(file->handle()) &&
           qEnvironmentVariableIsEmpty("NO_COLOR") && qEnvironmentVariable("TERM") != QLatin1String("dumb");
}

} // namespace

int runCalCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    QStringList months = args;
    const bool offline = takeOfflineOption(months);
    const bool json = months.removeAll(QStringLiteral("--json")) > 0;
    for (const QString& arg : months) {
        if (arg.startsWith(u'-'))
            return usage(err, QStringLiteral("unknown option %1").arg(arg));
    }
    if (months.size() > 1)
        return usage(err, QStringLiteral("expected at most one month"));

    int index = MonthLayoutIndex::todayIndex();
    if (!months.isEmpty()) {
        QString error;
        const auto month = parseSupportedMonth(months.first(), &error);
        if (!month)
            return usage(err, error);
        index = MonthLayoutIndex::index(month->year, month->month);
    }
    // Only once the arguments are known good: loading may wait for the network.
    loadHolidays(offline);

    const MonthBlock block = buildMonthBlock(index);
    if (json)
        out << QJsonDocument(monthBlockJson(block)).toJson(QJsonDocument::Compact) << '\n';
    else
        out << monthGridText(block, wantsHighlight(out));
    return 0;
}

} // namespace tembrel
