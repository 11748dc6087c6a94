/*
 * Sets window properties that Qt is not asked for here, straight on its X connection, and reads
 * the window manager's name. Without the xcb platform the setters do nothing and the name is
 * empty. The setters send their requests and flush without waiting to learn whether the server
 * took them.
 */
#include "platform/linux/X11WindowHints.h"

#include "platform/linux/X11Connection.h"

#include <QRegion>
#include <QString>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/shape.h>

namespace tembrel::X11WindowHints {

// The states are added to those already on the unmapped window, which Qt merges with its own
// when it maps the window. Window managers drop the property when a window is withdrawn, so
// this is asked again before every show.
void skipTaskbar(QWindow& window) {
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (!connection)
        return;
    const xcb_atom_t state = X11Connection::atom(connection, "_NET_WM_STATE");
    const xcb_atom_t wanted[] = {X11Connection::atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 X11Connection::atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE)
        return;
    const auto windowId = xcb_window_t(window.winId());
    std::vector<xcb_atom_t> atoms;
    // Reads at most 1024 atoms and does not delete them. A window without the property gives a
    // reply of another type, and the list stays empty.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, windowId, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length is in bytes: 8 bytes are two atoms.
        atoms.assign(values, values + xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t)));
    }
    std::free(reply);
    for (xcb_atom_t atom : wanted) {
        // Skips what is already there, so that calling this again does not make the list grow.
        if (atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) == atoms.end())
            atoms.push_back(atom);
    }
    // Replaces the property with the merged list; writing just the two wanted atoms would lose the
    // other states.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windowId, state, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.data());
    xcb_flush(connection);
}

void setInputRegion(QWindow& window, const QRegion& region) {
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (!connection)
        return;
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
    if (!shape || !shape->present)
        return;
    const auto windowId = xcb_window_t(window.winId());
    // An empty region means no restriction: a mask of none gives the window back its default input
    // shape. Setting an empty list of rectangles would do the opposite and let every click pass
    // through.
    if (region.isEmpty()) {
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, windowId, 0, 0, XCB_PIXMAP_NONE);
        xcb_flush(connection);
        return;
    }
    const qreal ratio = window.devicePixelRatio();
    std::vector<xcb_rectangle_t> rectangles;
    for (const QRect& rect : region) {
        // X counts in device pixels: at a ratio of 2 the rectangle 5, 5, 40, 20 becomes 10, 10,
        // 80, 40.
        rectangles.push_back({int16_t(qRound(rect.x() * ratio)), int16_t(qRound(rect.y() * ratio)),
                              uint16_t(qRound(rect.width() * ratio)),
                              uint16_t(qRound(rect.height() * ratio))});
    }
    // Unsorted promises nothing about the order of the rectangles, so the server need not rely on
    // one.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         windowId, 0, 0, uint32_t(rectangles.size()), rectangles.data());
    xcb_flush(connection);
}

QString windowManagerName() {
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (!connection)
        return QString();
    // Gives the raw bytes of a property, or an empty array if it is absent or of another type. The
    // 256 counts 32-bit units, so up to 1024 bytes are read. The bytes are copied before the reply
    // is freed.
    const auto property = [connection](xcb_window_t window, const char* name, xcb_atom_t type) {
        const xcb_atom_t atom = X11Connection::atom(connection, name);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, atom, type, 0, 256), nullptr);
        QByteArray value;
        if (reply && reply->type == type && xcb_get_property_value_length(reply) > 0)
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    };
    // The name takes two steps: the root window names a window of the manager, and that window
    // carries the name.
    const QByteArray check =
        property(X11Connection::rootWindow(connection), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    // Anything but exactly one window id, such as the empty array of an absent property, means
    // that no manager can be named.
    if (check.size() != sizeof(xcb_window_t))
        return QString();
    xcb_window_t manager = XCB_WINDOW_NONE;
    std::memcpy(&manager, check.constData(), sizeof(manager));
    // A manager window without a UTF-8 name yields an empty string, the same as no manager.
    return QString::fromUtf8(
        property(manager, "_NET_WM_NAME", X11Connection::atom(connection, "UTF8_STRING")));
}

} // namespace tembrel::X11WindowHints
