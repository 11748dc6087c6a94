/*
 * Tells whether windows are composited and asks for blur behind parts of one. requestBlurBehind()
 * goes from the weakest answer to the strongest: opaque without compositing, translucent when blur
 * is not to be had or not wanted, blurred once the region is written to the window. The state is
 * asked of the server on every call and nothing is cached, so a compositor or effect that starts
 * later is noticed at the next call.
 */
#include "platform/linux/X11WindowBackdrop.h"

#include "platform/DesktopSession.h"
#include "platform/linux/X11Connection.h"

#include <QRegion>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace tembrel {

namespace {

using X11Connection::atom;
using X11Connection::defaultScreenNumber;
using X11Connection::rootWindow;

bool compositorRunning(xcb_connection_t* connection) {
    // Each screen has its own selection: for screen 0 the name is _NET_WM_CM_S0.
    const xcb_atom_t selection = atom(connection, "_NET_WM_CM_S" + std::to_string(defaultScreenNumber()));
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    // Just having an owner counts; which window it is does not matter.
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

bool rootHasProperty(xcb_connection_t* connection, xcb_atom_t property) {
    xcb_list_properties_reply_t* reply = xcb_list_properties_reply(
        connection, xcb_list_properties(connection, rootWindow(connection)), nullptr);
    bool found = false;
    if (reply) {
        const xcb_atom_t* atoms = xcb_list_properties_atoms(reply);
        found = std::find(atoms, atoms + xcb_list_properties_atoms_length(reply), property) !=
                atoms + xcb_list_properties_atoms_length(reply);
    }
    std::free(reply);
    return found;
}

} // namespace

// A Wayland compositor draws XWayland's windows like its own, whether or not its X11 bridge
// announces a compositing manager (sway's does not).
bool X11WindowBackdrop::isCompositing() const {
    xcb_connection_t* connection = X11Connection::qtConnection();
    // The connection is tested first, so a window that is not on X11 gets false even in a Wayland
    // session.
    return connection && (DesktopSession::isWayland() || compositorRunning(connection));
}

BackdropSupport X11WindowBackdrop::requestBlurBehind(QWindow& window, const QRegion& region) {
    if (!isCompositing())
        return BackdropSupport::opaque;
    // Not null here, since isCompositing() has just required it.
    xcb_connection_t* connection = X11Connection::qtConnection();

    const xcb_atom_t blurRegion = atom(connection, "_KDE_NET_WM_BLUR_BEHIND_REGION");
    const auto windowId = xcb_window_t(window.winId());
    if (blurRegion == XCB_ATOM_NONE)
        return BackdropSupport::translucent;
    // Removing the property clears a region set by an earlier call, which would otherwise remain
    // on the window.
    if (region.isEmpty() || !rootHasProperty(connection, blurRegion)) {
        xcb_delete_property(connection, windowId, blurRegion);
        xcb_flush(connection);
        return BackdropSupport::translucent;
    }

    // The property lists x, y, width, height of each rectangle in device pixels.
    const qreal ratio = window.devicePixelRatio();
    std::vector<uint32_t> values;
    // Qt's region is in logical pixels. At a ratio of 1.5 the rectangle 10, 20, 100, 50 becomes
    // 15, 30, 150, 75.
    for (const QRect& rect : region) {
        values.insert(values.end(),
                      {uint32_t(qRound(rect.x() * ratio)), uint32_t(qRound(rect.y() * ratio)),
                       uint32_t(qRound(rect.width() * ratio)), uint32_t(qRound(rect.height() * ratio))});
    }
    // The count is in 32-bit values, four for each rectangle. Replacing the property drops the
    // rectangles of the call before.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windowId, blurRegion, XCB_ATOM_CARDINAL, 32,
                        uint32_t(values.size()), values.data());
    // Qt may not write to the connection for a while, so the request is pushed out now.
    xcb_flush(connection);
    return BackdropSupport::blurred;
}

} // namespace tembrel
