/*
 * Forks an Xvfb process and learns its display number through a pipe. Any failure leaves the name
 * empty, which callers read as "no display".
 */
#include "VirtualDisplay.h"

#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tembrel::test {

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(fds[0]);
        const QByteArray fd = QByteArray::number(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-noreset", "-nolisten", "tcp", "-screen", "0",
                 "800x600x24", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (m_pid < 0) {
        ::close(fds[0]);
        return;
    }
    // The server writes its display number once it accepts connections.
    QByteArray number;
    // The ten seconds apply to each wait, and the number may arrive in pieces, so reading goes on
    // until the newline.
    pollfd poller{fds[0], POLLIN, 0};
    char buffer[16];
    while (::poll(&poller, 1, 10000) > 0) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        // If exec fails, the child's exit closes the last write end and read returns 0 at once;
        // this needs the parent's own write end closed first.
        if (n <= 0)
            break;
        number.append(buffer, n);
        if (number.contains('\n'))
            break;
    }
    ::close(fds[0]);
    if (number.trimmed().isEmpty())
        return;
    // "99\n" becomes ":99".
    m_name = ':' + number.trimmed();
}

VirtualDisplay::~VirtualDisplay() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}

} // namespace tembrel::test
