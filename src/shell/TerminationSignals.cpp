/*
 * Carries SIGINT and SIGTERM out of signal context: the handler writes one byte to a socket pair,
 * a notifier wakes the event loop, and handle() logs the signal and quits. The pair is shared by
 * the whole file, since a plain signal handler has no object to reach it through, so a second
 * living instance would overwrite the first one's descriptors.
 */
#include "shell/TerminationSignals.h"

#include "model/SystemLog.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tembrel {

namespace {

constexpr std::array<int, 2> handledSignals{SIGINT, SIGTERM};
// [0] is written by the handler, [1] read by the event loop.
int signalPipe[2] = {-1, -1};

extern "C" void writeSignal(int number) {
    // write() may change errno while the interrupted code is about to read its own value.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = savedErrno;
}

void setHandler(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // Non-blocking at both ends: a full buffer cannot hang the handler, and the read loop in
    // handle() ends once the socket is drained.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
        systemLog(QStringLiteral("[tembrel] 无法接管退出信号：%1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::handle);
    for (int number : handledSignals)
        setHandler(number, writeSignal);
}

TerminationSignals::~TerminationSignals() {
    // No notifier means that the socket pair failed and no handler was installed.
    if (!m_notifier)
        return;
    // The default actions come back before the descriptors close, or a late signal would write to
    // a closed one.
    for (int number : handledSignals)
        setHandler(number, SIG_DFL);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::handle() {
    unsigned char number = 0;
    while (::read(signalPipe[1], &number, 1) == 1) {
        const QString name = number == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM");
        systemLog(QStringLiteral("[tembrel] 收到 %1，正在退出").arg(name));
        QCoreApplication::quit();
    }
}

} // namespace tembrel
