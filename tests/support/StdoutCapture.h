#pragma once

#include <QStringList>
#include <QTemporaryFile>

namespace tembrel::test {

// Collects what the process writes to standard output while it lives (file descriptor 1),
// for code whose diagnostics go to standard output rather than the system log.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // The complete lines written so far.
    QStringList lines();

private:
    QTemporaryFile m_file;
    int m_savedStdout = -1;
};

} // namespace tembrel::test
