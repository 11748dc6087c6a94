/*
 * Flattens each message to one line and sends it to the test sink if one is set, otherwise to
 * syslog and, while the echo flag is on, standard error.
 */
#include "model/SystemLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <syslog.h>

namespace tembrel {

namespace {

// Built on first use, so logging also works while other files' statics are being initialized.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

std::atomic<bool> echoesToStandardError{true};

LogSink& testSink() {
    static LogSink sink;
    return sink;
}

void openSyslogOnce() {
    static std::once_flag once;
    std::call_once(once, [] { openlog("tembrel", LOG_PID, LOG_USER); });
}

} // namespace

void systemLog(const QString& line) {
    // One line per call: embedded line breaks would split a diagnostic in the journal.
    QString single = line;
    single.replace(QLatin1Char('\n'), QLatin1Char(' '));
    {
        // The sink runs under this lock, so it cannot be replaced during a call; it must not log
        // or set a sink itself.
        std::lock_guard lock(sinkMutex());
        if (testSink()) {
            testSink()(single);
            return;
        }
    }
    const QByteArray utf8 = single.toUtf8();
    openSyslogOnce();
    // The fixed format keeps percent signs in a message from being read as conversions.
    syslog(LOG_NOTICE, "%s", utf8.constData());
    if (echoesToStandardError.load(std::memory_order_relaxed))
        std::fprintf(stderr, "%s\n", utf8.constData());
}

void setLogEchoesToStandardError(bool echoes) {
    echoesToStandardError.store(echoes, std::memory_order_relaxed);
}

void setLogSinkForTesting(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    testSink() = std::move(sink);
}

} // namespace tembrel
