// The pieces a session that is not X11 gets (Wayland, offscreen): Qt alone, no X connection.
#include "platform/GlobalPointerMonitor.h"
#include "platform/WindowBackdrop.h"
#include "platform/portable/PortableWindowBackdrop.h"

#include <QGuiApplication>
#include <QRegion>
#include <QTest>
#include <QWindow>

using namespace tembrel;

Q_DECLARE_METATYPE(BackdropSupport)

class TestPortableBackend : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void backdropFollowsThePlatformsCompositing_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<BackdropSupport>("support");
        QTest::newRow("wayland") << "wayland" << BackdropSupport::translucent;
        QTest::newRow("wayland-egl") << "wayland-egl" << BackdropSupport::translucent;
        // Without word of a compositor, transparent pixels would come out black.
        QTest::newRow("xcb") << "xcb" << BackdropSupport::opaque;
        QTest::newRow("offscreen") << "offscreen" << BackdropSupport::opaque;
        QTest::newRow("eglfs") << "eglfs" << BackdropSupport::opaque;
        QTest::newRow("waylandish") << "waylandish" << BackdropSupport::opaque;
    }

    void backdropFollowsThePlatformsCompositing() {
        QFETCH(QString, platform);
        QFETCH(BackdropSupport, support);
        PortableWindowBackdrop backdrop(platform);
        QWindow window;
        window.create();
        QCOMPARE(backdrop.isCompositing(), support != BackdropSupport::opaque);
        // Blur is never claimed: nothing in Qt asks a compositor for it.
        QCOMPARE(backdrop.requestBlurBehind(window, QRegion(0, 0, 320, 600)), support);
        QCOMPARE(backdrop.requestBlurBehind(window, QRegion()), support);
    }

    void withoutX11TheBackendHandsOutThePortablePieces() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QWindow window;
        window.create();
        QVERIFY(!WindowBackdrop::shared().isCompositing());
        QCOMPARE(WindowBackdrop::shared().requestBlurBehind(window, QRegion(0, 0, 10, 10)),
                 BackdropSupport::opaque);
        // No watch of the whole desktop: the panel falls back to its focus.
        QVERIFY(!GlobalPointerMonitor::create());
    }
};

QTEST_MAIN(TestPortableBackend)
#include "TestPortableBackend.moc"
