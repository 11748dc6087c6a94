#pragma once

#include <QProcess>
#include <QTemporaryFile>

namespace tembrel::test {

// The session bus's own rules without its service folders, so nothing installed on the machine is
// started on demand, listening on the given D-Bus address.
QByteArray sessionBusConfiguration(const QByteArray& listenAddress);

// A dbus-daemon of the test's own, announced in the given variable (DBUS_SESSION_BUS_ADDRESS,
// DBUS_SYSTEM_BUS_ADDRESS) for as long as it lives. It starts no services on demand, so nothing
// installed on the machine joins the test. Start it before anything in the process connects to
// that bus; a missing dbus-daemon ends the test.
class PrivateBus {
public:
    explicit PrivateBus(const char* addressVariable);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

private:
    QTemporaryFile m_configuration;
    QProcess m_daemon;
};

} // namespace tembrel::test
