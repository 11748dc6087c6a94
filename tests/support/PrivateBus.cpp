#include "PrivateBus.h"

namespace tembrel::test {

PrivateBus::PrivateBus(const char* addressVariable) {
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                   QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(5000))
        qFatal("dbus-daemon is needed for this test");
    qputenv(addressVariable, m_daemon.readLine().trimmed());
}

PrivateBus::~PrivateBus() {
    m_daemon.kill();
    m_daemon.waitForFinished();
}

} // namespace tembrel::test
