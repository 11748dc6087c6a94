/*
 * Checks what a window is told when it asks for blur behind it, on a virtual X display, in three
 * cases: no compositor, one without blur and one that announces blur. FakeCompositor plays the
 * other side, so the tests compare the answer given to the application with the region that can be
 * read from the window. The display has to be running before the Qt application is created.
 */
#include "FakeCompositor.h"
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
using tembrel::test::FakeCompositor;

namespace {

QByteArray displayName;

// Waits until the X server has handled everything the application sent on its own connection;
// the server may otherwise answer another client first.
void syncApplication() {
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    // The server handles the requests of one connection in order, so a reply to this harmless
    // question means the earlier ones are done. The caller owns the reply and must free it.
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
    // The shared instance has to notice a compositor that leaves while the application runs.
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
    // Each rectangle is stored as four numbers: x, y, width and height.
    QCOMPARE(compositor.blurRegionOf(id), (std::vector<uint32_t>{40, 8, 320, 608}));

    // The small square does not touch the card, so the region has two rectangles and 2 × 4 = 8
    // numbers, which replace the earlier four.
    QCOMPARE(request(window, card + QRegion(0, 0, 4, 4)), BackdropSupport::blurred);
    QCOMPARE(compositor.blurRegionOf(id).size(), size_t(8));

    // An empty region withdraws the request.
    QCOMPARE(request(window, QRegion()), BackdropSupport::translucent);
    QVERIFY(compositor.blurRegionOf(id).empty());
}

int main(int argc, char** argv) {
    // Declared before the application so that it is destroyed after it; Qt's connection needs the
    // server until the end.
    test::VirtualDisplay display;
    if (display.name().isEmpty()) {
        std::puts("SKIP: Xvfb is not available; the X11 backdrop is not tested");
        return 0;
    }
    displayName = display.name();
    // Qt reads both variables while QGuiApplication is constructed, so setting them later would
    // have no effect.
    qputenv("DISPLAY", displayName);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    TestWindowBackdrop test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestWindowBackdrop.moc"
