#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace tembrel::test {

// What a terminal command printed and returned.
struct CommandRun {
    int status = 0;
    QStringList lines; // standard output, without empty lines
    QString error;
};

// Runs a command function (arguments, output stream, error stream -> exit status).
template <typename Command> CommandRun runCommand(Command command, const QStringList& args) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    CommandRun run;
    run.status = command(args, outStream, errStream);
    outStream.flush();
    errStream.flush();
    run.lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.error = err;
    return run;
}

} // namespace tembrel::test
