// The settings window on a real X server (a private Xvfb, no window manager), driven by
// real input through the XTEST extension (xdotool), so that the frameless title area, the
// fallback drag, the keys and the window's title and edge are exercised the way a user and a
// window manager meet them.
#include "FakeCompositor.h"
#include "Pixels.h"
#include "VirtualDisplayTest.h"
#include "design/LatinFont.h"
#include "settings/SettingsCloseButton.h"
#include "settings/SettingsColors.h"
#include "settings/SettingsTab.h"
#include "settings/SettingsTabBar.h"
#include "settings/SettingsTabButton.h"
#include "settings/SettingsTitlebar.h"
#include "settings/SettingsView.h"
#include "settings/SettingsWindow.h"
#include "settings/SettingsWindowPresenter.h"

#include <QGuiApplication>
#include <QTest>

using namespace tembrel;
using tembrel::test::mouseMoveTo;
using tembrel::test::xdotool;

namespace {

// Goes through the shared presenter, so repeated calls show whatever window it holds. The result
// is null when that window is not a SettingsWindow or is not exposed before Qt's timeout, which is
// why callers check it before use.
SettingsWindow* presentedWindow() {
    SettingsWindowPresenter::shared().present();
    auto* window = qobject_cast<SettingsWindow*>(SettingsWindowPresenter::shared().settingsWindow());
    return window != nullptr && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

// Keys sent by xdotool go to the window with the X input focus. With no window manager running,
// nobody hands that focus out, so it is set here by window id before waiting for Qt to see the
// window as active. Tests that type start from this function; those that only use the mouse can do
// with presentedWindow().
SettingsWindow* activeWindow() {
    SettingsWindow* window = presentedWindow();
    if (window == nullptr || !xdotool({QStringLiteral("windowfocus"), QString::number(window->winId())}))
        return nullptr;
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

// The title as window managers read it: _NET_WM_NAME, in UTF-8.
QString windowManagerTitle(const QWidget& window) {
    // This is Qt's own connection, borrowed and not to be closed here. The replies read through it
    // are the caller's to free, null ones included, since free accepts null.
    xcb_connection_t* connection =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    // The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back only
    // when the request itself fails.
    const auto atom = [connection](const char* name) {
        auto* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    };
    // The first 0 keeps the property in place after reading. The length is counted in 32-bit
    // units, so 1024 allows up to 4096 bytes, while the value length used below is in bytes. A
    // property that is not set gives an empty title.
    auto* reply = xcb_get_property_reply(connection,
                                         xcb_get_property(connection, 0, xcb_window_t(window.winId()),
                                                          atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024),
                                         nullptr);
    QString title;
    if (reply)
        title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
    std::free(reply);
    return title;
}

// Pixels of the focus ring's colour: the accent at half opacity over the window's background.
int ringPixels(QWidget& widget) {
    const SettingsColors colors;
    // Half opacity is the mean of the two colours, taken per channel and rounded down: channels of
    // 41 and 240 give 140.
    const QColor ring((colors.accent.red() + colors.background.red()) / 2,
                      (colors.accent.green() + colors.background.green()) / 2,
                      (colors.accent.blue() + colors.background.blue()) / 2);
    return test::countPixels(widget.grab().toImage(), ring, 12);
}

} // namespace

// Test functions run in the order they are declared and share one presenter and one tab selection,
// so a test inherits the tab and position the last one left. A new test belongs after the first,
// which needs a window that was never shown.
class TestSettingsWindowX11 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

    // First: the window's very first opening.
    void opensWithoutAFocusRingAndTabBringsOne() {
        SettingsWindow* window = activeWindow();
        QVERIFY(window);
        const QList<SettingsTabButton*>& tabs = window->view()->tabBar()->buttons();
        SettingsCloseButton* close = window->view()->titlebar()->closeButton();
        QTRY_COMPARE(QApplication::focusWidget(), tabs[0]);
        QVERIFY(!tabs[0]->showsFocusRing());
        // A tab may hold pixels close to the ring's colour without having a ring, so both tabs are
        // counted beforehand and later compared with their own counts. The close button has none
        // to begin with and can be compared with zero.
        const int focusedAtOpening = ringPixels(*tabs[0]);
        const int beforeTab = ringPixels(*tabs[1]);
        QCOMPARE(ringPixels(*close), 0);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
        QTRY_COMPARE(QApplication::focusWidget(), tabs[1]);
        QVERIFY(tabs[1]->showsFocusRing());
        QVERIFY(ringPixels(*tabs[1]) > beforeTab + 40);
        // The first tab looks as it did with the focus at the opening: no ring was there.
        QCOMPARE(ringPixels(*tabs[0]), focusedAtOpening);
        // The focus is on the second tab here: one step back reaches the first tab, the next the
        // close button.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab")}));
        QTRY_COMPARE(QApplication::focusWidget(), close);
        QVERIFY(ringPixels(*close) > 10);
    }

    void clickingATabSwitchesPaneAndTitle() {
        SettingsWindow* window = presentedWindow();
        QVERIFY(window);
        // The tab's enum value serves as its index, so the buttons must stay in the order of the
        // enum.
        SettingsTabButton* about = window->view()->tabBar()->buttons()[int(SettingsTab::about)];
        QVERIFY(xdotool(mouseMoveTo(about->mapToGlobal(about->rect().center()))
                        << QStringLiteral("click") << QStringLiteral("1")));
        QTRY_COMPARE(SettingsTabState::shared().selection(), SettingsTab(SettingsTab::about));
        // Taskbars and window switchers read the application's name too.
        QTRY_COMPARE(windowManagerTitle(*window), QStringLiteral("关于 — tembrel 设置"));
        QVERIFY(window->view()->pane(SettingsTab::about)->isVisible());
    }

    void draggingTheTitleAreaMovesTheWindow() {
        SettingsWindow* window = presentedWindow();
        const QPoint before = window->pos();
        const QPoint grip =
            window->mapToGlobal(QPoint(60, 14)); // the title area, clear of the title and the close control
        // Both moves are absolute positions measured from the grip, so the offsets do not add up:
        // the pointer passes (30, 20) and ends at (50, 30), which is how far the window must have
        // moved. The button goes down before the first move and up after the last, all in one
        // xdotool call.
        QVERIFY(xdotool(mouseMoveTo(grip) << QStringLiteral("mousedown") << QStringLiteral("1")
                                          << QStringLiteral("mousemove") << QString::number(grip.x() + 30)
                                          << QString::number(grip.y() + 20) << QStringLiteral("mousemove")
                                          << QString::number(grip.x() + 50) << QString::number(grip.y() + 30)
                                          << QStringLiteral("mouseup") << QStringLiteral("1")));
        QTRY_COMPARE(window->pos(), before + QPoint(50, 30));
    }

    // The row names are for the reader; the values are key names as xdotool spells them.
    void ctrlWAndEscHideTheWindowAndPresentBringsItBackOnGeneral_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Ctrl+W") << QStringLiteral("ctrl+w");
        QTest::newRow("Esc") << QStringLiteral("Escape");
    }

    void ctrlWAndEscHideTheWindowAndPresentBringsItBackOnGeneral() {
        QFETCH(QString, key);
        SettingsWindow* window = activeWindow();
        QVERIFY(window);
        QVERIFY(xdotool({QStringLiteral("key"), key}));
        QTRY_VERIFY(!window->isVisible());
        // Another tab is chosen while the window is hidden. Otherwise general could simply be left
        // over from before, and the last check would pass without presenting having reset
        // anything.
        SettingsTabState::shared().setSelection(SettingsTab::appearance);
        // The same pointer must come back: the keys hide the window and do not replace it.
        QCOMPARE(presentedWindow(), window);
        QCOMPARE(SettingsTabState::shared().selection(), SettingsTab(SettingsTab::general));
    }

    void theEdgeIsDrawnOnlyWhereNoCompositorDrawsAShadow() {
        const SettingsColors colors;
        SettingsWindow* window = presentedWindow();
        QVERIFY(window->drawsEdge());
        // The point lies in the leftmost pixel column, well below the top corner, where the edge
        // runs straight down.
        QCOMPARE(test::pixel(*window, QPointF(0, 300)), colors.windowEdge);

        test::FakeCompositor compositor(qgetenv("DISPLAY"));
        compositor.setRunning(true);
        // The window is closed and presented again after each change of the compositor, so the
        // edge is checked as of a new presentation, not for a window that stays open meanwhile.
        window->close();
        window = presentedWindow();
        QVERIFY(!window->drawsEdge());
        QCOMPARE(test::pixel(*window, QPointF(0, 300)), colors.background);
        compositor.setRunning(false);
        window->close();
        QVERIFY(presentedWindow()->drawsEdge());
    }
};

int main(int argc, char** argv) {
    // Used in place of QTEST_MAIN because Qt connects to the X server while the application object
    // is made, so the display has to exist before that.
    return test::runOnVirtualDisplay<TestSettingsWindowX11>(argc, argv, "the settings window");
}

#include "TestSettingsWindowX11.moc"
