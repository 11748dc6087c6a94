#pragma once

#include <string>
#include <xcb/xcb.h>

// Qt's own connection to the X server and a few look-ups on it.
namespace tembrel::X11Connection {

// nullptr unless the application runs on the xcb platform.
xcb_connection_t* qtConnection();

// The screen the application's display names (":0.1" is screen 1).
int defaultScreenNumber();
xcb_window_t rootWindow(xcb_connection_t* connection);
// XCB_ATOM_NONE when the server cannot intern it.
xcb_atom_t atom(xcb_connection_t* connection, const std::string& name);

} // namespace tembrel::X11Connection
