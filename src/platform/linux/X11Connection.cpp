/*
 * Looks up Qt's X connection, the screen in use, its root window and atoms. The look-ups take the
 * connection as an argument and do not check it, so callers must first rule out the nullptr of
 * qtConnection().
 */
#include "platform/linux/X11Connection.h"

#include <QGuiApplication>
#include <cstdlib>

namespace tembrel::X11Connection {

xcb_connection_t* qtConnection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

int defaultScreenNumber() {
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    // A null name makes xcb read DISPLAY. The result 0 means that it could not be parsed.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    return screen;
}

xcb_window_t rootWindow(xcb_connection_t* connection) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Screen 1 takes one step along the list; a number past its end leaves nothing and gives
    // XCB_WINDOW_NONE.
    for (int i = defaultScreenNumber(); i > 0 && it.rem > 0; --i)
        xcb_screen_next(&it);
    return it.rem > 0 ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_atom_t atom(xcb_connection_t* connection, const std::string& name) {
    // The 0 lets the server create a name it does not know yet. Each call waits for a round trip.
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(name.size()), name.c_str());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

} // namespace tembrel::X11Connection
