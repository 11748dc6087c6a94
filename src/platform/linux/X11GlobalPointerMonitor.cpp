/*
 * Turns raw mouse button events of the whole X display into Qt signals. create() opens a
 * connection, checks the extension and selects the events before it builds the object, which then
 * owns the connection. From there a notifier on the connection's socket calls readEvents(), which
 * empties the queue and emits the signals.
 */
#include "platform/linux/X11GlobalPointerMonitor.h"

#include "platform/linux/X11Connection.h"

#include <cstdlib>
#include <xcb/xinput.h>

namespace tembrel {

namespace {

constexpr uint32_t leftButton = 1;
constexpr uint32_t rightButton = 3;

// Selects the raw press and release of every master pointer; false when the server does not
// speak XInput 2.1 or later.
bool selectRawButtons(xcb_connection_t* connection) {
    // The server expects a client to state its XInput version before it uses the rest of XInput 2.
    // This asks for 2.2 and accepts 2.1 as the answer.
    xcb_input_xi_query_version_reply_t* version =
        xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 2), nullptr);
    const bool recent = version && (version->major_version > 2 ||
                                    (version->major_version == 2 && version->minor_version >= 1));
    std::free(version);
    if (!recent)
        return false;
    // The request wants the mask words directly behind the head, hence one struct for both. The 1
    // is the number of 32-bit words that follow.
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
    // The checked form brings an error back here instead of into the event queue; no error means
    // that the selection took effect.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_input_xi_select_events_checked(connection, X11Connection::rootWindow(connection), 1,
                                                       &selection.head));
    const bool selected = error == nullptr;
    std::free(error);
    return selected;
}

} // namespace

std::unique_ptr<X11GlobalPointerMonitor> X11GlobalPointerMonitor::create(QObject* parent) {
    if (!X11Connection::qtConnection())
        return nullptr;
    // A connection of our own, so that Qt never sees events it did not ask for.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, and that too must be released with
    // xcb_disconnect.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // This reply belongs to xcb's cache and must not be freed, unlike the other replies here.
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, &xcb_input_id);
    if (!input || !input->present || !selectRawButtons(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11GlobalPointerMonitor>(
        new X11GlobalPointerMonitor(connection, input->major_opcode, parent));
}

X11GlobalPointerMonitor::X11GlobalPointerMonitor(xcb_connection_t* connection, uint8_t opcode,
                                                 QObject* parent)
    : GlobalPointerMonitor(parent), m_connection(connection), m_opcode(opcode),
      m_notifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read) {
    connect(&m_notifier, &QSocketNotifier::activated, this, &X11GlobalPointerMonitor::readEvents);
}

X11GlobalPointerMonitor::~X11GlobalPointerMonitor() {
    // Disconnecting closes the descriptor, and the notifier member outlives this body, so it has
    // to stop watching first.
    m_notifier.setEnabled(false);
    xcb_disconnect(m_connection);
}

void X11GlobalPointerMonitor::readEvents() {
    // One read may bring several events into xcb's queue. Any left there would wait for new data
    // on the socket, since the notifier does not see the queue.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit only marks events sent by another client, so it is masked off.
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            // `detail` is meaningful only once the extension and the event type match, which is
            // why both are tested before it.
            const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event);
            // Buttons 4 to 7 are the wheel's notches; only real buttons count.
            if (generic->extension == m_opcode && generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS &&
                (raw->detail == leftButton || raw->detail == rightButton))
                Q_EMIT buttonPressed();
            else if (generic->extension == m_opcode && generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE &&
                     raw->detail == leftButton)
                Q_EMIT leftButtonReleased();
        }
        std::free(event);
    }
    // The socket of a broken connection may stay readable, which would wake the notifier over and
    // over.
    if (xcb_connection_has_error(m_connection))
        m_notifier.setEnabled(false);
}

} // namespace tembrel
