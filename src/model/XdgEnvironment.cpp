/*
 * Filters the environment in two passes: variables holding one path are kept or unset whole,
 * colon-separated lists are filtered entry by entry.
 */
#include "model/XdgEnvironment.h"

#include "model/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace tembrel::XdgEnvironment {

void ignoreRelativePaths() {
    for (const char* variable :
         {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty() && !QDir::isAbsolutePath(value)) {
            qunsetenv(variable);
            systemLog(QStringLiteral("[XdgEnvironment] ignoring %1: not an absolute path")
                          .arg(QLatin1String(variable)));
        }
    }
    for (const char* variable : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
        // Empty parts are dropped before counting, so they are no change by themselves: "/a::/b"
        // stays as it is, while "/a:b:/c" becomes "/a:/c".
        const QStringList entries =
            qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        QStringList absolute;
        for (const QString& entry : entries) {
            if (QDir::isAbsolutePath(entry))
                absolute.append(entry);
        }
        // An unset variable has no entries, so both sizes are 0 and it is passed over without a
        // log line.
        if (absolute.size() == entries.size())
            continue;
        if (absolute.isEmpty())
            qunsetenv(variable);
        else
            qputenv(variable, QFile::encodeName(absolute.join(QLatin1Char(':'))));
        systemLog(QStringLiteral("[XdgEnvironment] ignoring the relative entries of %1")
                      .arg(QLatin1String(variable)));
    }
}

} // namespace tembrel::XdgEnvironment
