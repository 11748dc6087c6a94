#include "VirtualDisplay.h"
#include "platform/WindowBackdrop.h"

#include <QGuiApplication>
#include <QRegion>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

using namespace tembrel;

namespace {

// A second client on the same display, playing the compositor's part.
class FakeCompositor {
public:
    explicit FakeCompositor(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr)) {
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_owner = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_owner, m_screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(m_connection);
    }
    ~FakeCompositor() { xcb_disconnect(m_connection); }

    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t result = reply->atom;
        std::free(reply);
        return result;
    }

    void setRunning(bool running) {
        xcb_set_selection_owner(m_connection, running ? m_owner : xcb_window_t(XCB_WINDOW_NONE),
                                atom("_NET_WM_CM_S0"), XCB_CURRENT_TIME);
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
        auto* reply = xcb_get_property_reply(m_connection,
                                             xcb_get_property(m_connection, 0, window,
                                                              atom("_KDE_NET_WM_BLUR_BEHIND_REGION"),
                                                              XCB_ATOM_CARDINAL, 0, 64),
                                             nullptr);
        std::vector<uint32_t> values;
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }

private:
    void xcb_aux_sync() {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_connection_t* m_connection;
    xcb_screen_t* m_screen = nullptr;
    xcb_window_t m_owner = 0;
};

QByteArray displayName;

// Waits until the X server has handled everything the application sent on its own connection;
// the server may otherwise answer another client first.
void syncApplication() {
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

BackdropSupport request(QWindow& window, const QRegion& region) {
    const BackdropSupport support = WindowBackdrop::shared().requestBlurBehind(window, region);
    syncApplication();
    return support;
}

} // namespace

class TestWindowBackdrop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutCompositorSurfacesAreOpaque();
    void compositorWithoutBlurIsTranslucent();
    void announcedBlurIsRequestedForTheRegion();
};

void TestWindowBackdrop::withoutCompositorSurfacesAreOpaque() {
    QWindow window;
    window.create();
    QVERIFY(!WindowBackdrop::shared().isCompositing());
    QCOMPARE(request(window, QRegion(0, 0, 10, 10)), BackdropSupport::opaque);
}

void TestWindowBackdrop::compositorWithoutBlurIsTranslucent() {
    FakeCompositor compositor(displayName);
    compositor.setRunning(true);
    QWindow window;
    window.create();
    QVERIFY(WindowBackdrop::shared().isCompositing());
    QCOMPARE(request(window, QRegion(0, 0, 10, 10)), BackdropSupport::translucent);
    QVERIFY(compositor.blurRegionOf(xcb_window_t(window.winId())).empty());
    compositor.setRunning(false);
    QVERIFY(!WindowBackdrop::shared().isCompositing());
}

void TestWindowBackdrop::announcedBlurIsRequestedForTheRegion() {
    FakeCompositor compositor(displayName);
    compositor.setRunning(true);
    compositor.announceBlur();
    QWindow window;
    window.create();
    const auto id = xcb_window_t(window.winId());

    QRegion card(40, 8, 320, 608);
    QCOMPARE(request(window, card), BackdropSupport::blurred);
    QCOMPARE(compositor.blurRegionOf(id), (std::vector<uint32_t>{40, 8, 320, 608}));

    QCOMPARE(request(window, card + QRegion(0, 0, 4, 4)), BackdropSupport::blurred);
    QCOMPARE(compositor.blurRegionOf(id).size(), size_t(8));

    // An empty region withdraws the request.
    QCOMPARE(request(window, QRegion()), BackdropSupport::translucent);
    QVERIFY(compositor.blurRegionOf(id).empty());
}

int main(int argc, char** argv) {
    test::VirtualDisplay display;
    if (display.name().isEmpty()) {
        std::puts("SKIP: Xvfb is not available; the X11 backdrop is not tested");
        return 0;
    }
    displayName = display.name();
    qputenv("DISPLAY", displayName);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    TestWindowBackdrop test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestWindowBackdrop.moc"
