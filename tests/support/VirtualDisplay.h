#pragma once

#include <QByteArray>
#include <sys/types.h>

namespace tembrel::test {

// A private Xvfb server for tests that need a real X display. The server picks a free display
// number itself; it is stopped when this object goes away.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when Xvfb could not be started (not installed, or it failed).
    QByteArray name() const { return m_name; }

private:
    pid_t m_pid = -1;
    QByteArray m_name;
};

} // namespace tembrel::test
