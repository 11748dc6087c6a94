/*
 * Writes a bus configuration to a temporary file, runs dbus-daemon on it and publishes the address
 * the daemon prints. The configuration text takes the listen address as a parameter, so a caller
 * can also use it for a bus at a fixed path.
 */
#include "PrivateBus.h"

namespace tembrel::test {

namespace {

// On Linux a tmpdir address is an abstract socket, whose name has no folder path to grow too long.
const QByteArray abstractAddress = QByteArrayLiteral("unix:tmpdir=/tmp");

} // namespace

QByteArray sessionBusConfiguration(const QByteArray& listenAddress) {
    return QByteArrayLiteral(R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>)") +
           listenAddress + QByteArrayLiteral(R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
}

PrivateBus::PrivateBus(const char* addressVariable) {
    const QByteArray configuration = sessionBusConfiguration(abstractAddress);
    // The daemon opens the file by name, so the text must have left Qt's buffer before it starts.
    if (!m_configuration.open() || m_configuration.write(configuration) != configuration.size() ||
        !m_configuration.flush())
        qFatal("cannot write the private bus's configuration");
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + m_configuration.fileName(), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
    // The daemon chooses its socket name under tmpdir itself, so the printed line is both the sign
    // that it listens and the only source of the address.
    if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(5000))
        qFatal("dbus-daemon is needed for this test");
    qputenv(addressVariable, m_daemon.readLine().trimmed());
}

PrivateBus::~PrivateBus() {
    // Waiting after the kill reaps the daemon before its QProcess is destroyed.
    m_daemon.kill();
    m_daemon.waitForFinished();
}

} // namespace tembrel::test
