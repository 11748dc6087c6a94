#pragma once

#include <QProcess>

namespace tembrel::test {

// A dbus-daemon of the test's own, announced in the given variable (DBUS_SESSION_BUS_ADDRESS,
// DBUS_SYSTEM_BUS_ADDRESS) for as long as it lives. Start it before anything in the process
// connects to that bus; a missing dbus-daemon ends the test.
class PrivateBus {
public:
    explicit PrivateBus(const char* addressVariable);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

private:
    QProcess m_daemon;
};

} // namespace tembrel::test
