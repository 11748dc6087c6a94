/*
 * Points file descriptor 1 at a temporary file and keeps a duplicate of the old descriptor to
 * restore it.
 */
#include "StdoutCapture.h"

#include <cstdio>
#include <unistd.h>

namespace tembrel::test {

StdoutCapture::StdoutCapture() {
    if (!m_file.open())
        qFatal("cannot create a file to capture standard output");
    // Text buffered earlier belongs to the old output; unflushed, it would land in the capture.
    std::fflush(stdout);
    m_savedStdout = ::dup(STDOUT_FILENO);
    ::dup2(m_file.handle(), STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture() {
    std::fflush(stdout);
    ::dup2(m_savedStdout, STDOUT_FILENO);
    ::close(m_savedStdout);
}

QStringList StdoutCapture::lines() {
    std::fflush(stdout);
    // Descriptor 1 shares this file's offset, so reading to the end also puts later writes after
    // the existing text.
    m_file.seek(0);
    const QString text = QString::fromUtf8(m_file.readAll());
    QStringList lines = text.split(u'\n');
    lines.removeLast(); // the part after the last newline is not a complete line
    return lines;
}

} // namespace tembrel::test
