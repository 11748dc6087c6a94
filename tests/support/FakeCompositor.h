/*
 * Acts as another X client over its own xcb connection: it takes or gives up selections, sets a
 * blur property on the root window and reads that property from other windows. One tiny window
 * owns each selection taken here and lives as long as the connection. The setters end with a round
 * trip, so the server has handled their requests when they return.
 */
#pragma once

#include <QByteArray>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace tembrel::test {

// A second client on the same display, playing the compositor's part (or that of another
// desktop service known by the selection it owns, such as an XEmbed tray's _NET_SYSTEM_TRAY_S0).
class FakeCompositor {
public:
    explicit FakeCompositor(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr)) {
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_owner = xcb_generate_id(m_connection);
        // The window is never mapped; it only has to exist, because a selection's owner is a
        // window.
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_owner, m_screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(m_connection);
    }
    // Closing the connection destroys the window, and the server then clears the selections it
    // still owned.
    ~FakeCompositor() { xcb_disconnect(m_connection); }

    xcb_atom_t atom(const char* name) {
        // The 0 asks the server to create a missing atom, so no other client needs to have used
        // the name before.
        auto* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t result = reply->atom;
        std::free(reply);
        return result;
    }

    void setRunning(bool running) { ownSelection("_NET_WM_CM_S0", running); }

    void ownSelection(const char* selection, bool owned) {
        // Naming no window as the owner leaves the selection unowned.
        xcb_set_selection_owner(m_connection, owned ? m_owner : xcb_window_t(XCB_WINDOW_NONE),
                                atom(selection), XCB_CURRENT_TIME);
        xcb_aux_sync();
    }

    void announceBlur() {
        const uint32_t one = 1;
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_screen->root,
                            atom("_KDE_NET_WM_BLUR_BEHIND_REGION"), XCB_ATOM_CARDINAL, 32, 1, &one);
        xcb_aux_sync();
    }

    // The blur rectangles a window asked for; empty when it has no such property.
    std::vector<uint32_t> blurRegionOf(xcb_window_t window) {
        // The limit of 64 counts 32-bit units, which is room for 16 rectangles of four values.
        auto* reply = xcb_get_property_reply(m_connection,
                                             xcb_get_property(m_connection, 0, window,
                                                              atom("_KDE_NET_WM_BLUR_BEHIND_REGION"),
                                                              XCB_ATOM_CARDINAL, 0, 64),
                                             nullptr);
        std::vector<uint32_t> values;
        // A missing property comes back with format 0, which leaves the vector empty.
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            // The length is in bytes: one rectangle has 16, giving 4 values. They are copied
            // before the reply is freed.
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }

private:
    void xcb_aux_sync() {
        // The server handles a client's requests in order, so the answer to this harmless query
        // shows that the earlier ones are done.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_connection_t* m_connection;
    xcb_screen_t* m_screen = nullptr;
    xcb_window_t m_owner = 0;
};

} // namespace tembrel::test
