#pragma once

#include "platform/GlobalPointerMonitor.h"

#include <QSocketNotifier>
#include <cstdint>
#include <memory>
#include <xcb/xcb.h>

namespace tembrel {

// X11: raw button events of the XInput 2 extension, selected on the root window through a
// connection of our own. Since XInput 2.1 the server sends them to every client that asks,
// whoever grabs the pointer, and still delivers the events themselves as before, so nothing
// is taken from the clicked window.
class X11GlobalPointerMonitor : public GlobalPointerMonitor {
    Q_OBJECT

public:
    // nullptr when there is no X display or it lacks XInput 2.1.
    static std::unique_ptr<X11GlobalPointerMonitor> create(QObject* parent);
    ~X11GlobalPointerMonitor() override;

private:
    X11GlobalPointerMonitor(xcb_connection_t* connection, uint8_t opcode, QObject* parent);
    void readEvents();

    xcb_connection_t* m_connection;
    uint8_t m_opcode;
    QSocketNotifier m_notifier;
};

} // namespace tembrel
