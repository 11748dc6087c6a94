/*
 * Drives the shared PanelController and its panel through opening, closing, pinning, keys and
 * mouse presses, with a recording fake in place of the range-drag controller. Controller, settings
 * and motion preferences are shared by all tests, so init() sets them to a known state and
 * cleanup() hides the panel and waits until it is gone. Opening and closing are animated: tests
 * either read the layer right after a call, to catch the first moments, or wait until it rests.
 * The layer's model() is the pose it is heading for, presented() the one on screen.
 */
#include "TestData.h"
#include "calendar/CalendarViewModel.h"
#include "calendar/RangeDragCanceller.h"
#include "calendar/RangeSelectionMouseHandler.h"
#include "design/Constants.h"
#include "design/MotionPreferences.h"
#include "model/Date.h"
#include "panel/CalendarPanel.h"
#include "panel/PanelController.h"
#include "panel/PanelOutsideClick.h"
#include "panel/PanelPlacement.h"
#include "panel/views/CalendarPanelView.h"
#include "panel/views/CloseButton.h"
#include "panel/views/DragPill.h"
#include "panel/views/HeaderView.h"
#include "panel/views/HeroView.h"
#include "panel/views/PanelTitleBarView.h"
#include "panel/views/PinButton.h"
#include "preferences/AppSettings.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace tembrel;

namespace {

// Stands in for the range-drag controller: reports what the panel fed it.
class FakeRangeController : public RangeDragCanceller, public RangeSelectionMouseHandler {
public:
    // Set by a test to pretend that a drag is under way; the next cancel clears it.
    bool dragging = false;
    // Calls in the order they came. Tests compare the whole list, so an extra call fails as well
    // as a missing one.
    QStringList calls;

    bool cancelActiveDrag() override {
        calls << QStringLiteral("cancel");
        // Returns the old value while clearing it: with dragging set, the first cancel answers
        // true and a second one false, so a later Escape finds no drag to stop.
        return std::exchange(dragging, false);
    }
    bool handleMouseDown(const QWindow*, QPointF point) override { return record("down", point); }
    bool handleMouseDragged(const QWindow*, QPointF point) override { return record("dragged", point); }
    bool handleMouseUp(const QWindow*, QPointF point) override { return record("up", point); }
    bool finishDragIfActive() override {
        calls << QStringLiteral("finish");
        return false;
    }

private:
    // Whole coordinates print without decimals: "down" at (100, 200) becomes "down 100,200". The
    // answer is false throughout, so the fake claims no event for itself.
    bool record(const char* what, QPointF point) {
        calls << QStringLiteral("%1 %2,%3").arg(QLatin1String(what)).arg(point.x()).arg(point.y());
        return false;
    }
};

PanelController& controller() {
    return PanelController::shared();
}

// Dereferences without a check, so call it only once the controller has made its panel; cleanup()
// looks at the pointer first for this reason.
CalendarPanel& panel() {
    return *controller().panel();
}

const QRectF iconAnchor(300, 0, 22, 22);

// One mouse event as the window system hands it to a window, with nothing synthesised around it.
void sendMouse(QWindow* window, QEvent::Type type, QPointF point, Qt::MouseButtons buttons) {
    // Qt's convention for mouse events: a move names no button of its own and carries the held
    // ones in buttons, while a release names the left button and no longer lists it as held.
    // Callers therefore pass Qt::NoButton with a release.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, window->mapToGlobal(point), button, buttons, Qt::NoModifier);
    // Delivered before the call returns, so the fake's record can be compared on the next line.
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

class TestPanelController : public QObject {
    Q_OBJECT

    CalendarViewModel m_vm;
    FakeRangeController m_range;
    // Read by the reader that initTestCase() installs. A change counts after
    // MotionPreferences::refresh(), so set the flag first and refresh second.
    bool m_reduceMotion = false;

    // A failed wait returns from this helper alone; the calling test is marked as failed but runs
    // on.
    void waitUntilSettled() { QTRY_VERIFY_WITH_TIMEOUT(!panel().layer().isAnimating(), 3000); }

    void showSettled() {
        controller().show(iconAnchor);
        waitUntilSettled();
        QVERIFY(controller().isVisible());
    }

    void sendKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Goes to the native window and not to a chosen widget, so the key takes its normal way
        // through the panel, whichever widget has the focus.
        QTest::keyClick(panel().windowHandle(), Qt::Key(key), modifiers);
    }

private Q_SLOTS:
    void initTestCase() {
        // Captures this and looks at the flag whenever it is run, so installing it once is enough
        // for tests that change the flag.
        MotionPreferences::setReaderForTesting([this] {
            return AccessibilityOptions{m_reduceMotion, false};
        });
        // The empty rectangle stands for a tray that does not tell where its icon is. Tests that
        // care about the place pass an anchor to show() or a point to toggleFromStatusBar().
        controller().attach([] { return QRect(); }, &m_vm);
    }

    void init() {
        m_reduceMotion = false;
        // Needed after the flag is reset, or the reduced motion of an earlier row would stay in
        // force.
        MotionPreferences::shared().refresh();
        // Pretends that translucency is available whatever the platform offers. With an opaque
        // backdrop the panel comes and goes at once, and the tests that look into a running
        // animation would find none.
        CalendarPanel::setBackdropForTesting(BackdropSupport::translucent);
        AppSettings::shared().setIsPinned(false);
        m_range.dragging = false;
        m_range.calls.clear();
        // In place of the month list's own controller, which the panel's views make.
        m_vm.setRangeSelectionController(&m_range);
    }

    // Every test leaves the panel hidden and at rest.
    void cleanup() {
        AppSettings::shared().setIsPinned(false);
        // A test that failed early may not have made the panel yet, and panel() would then
        // dereference null.
        if (controller().panel()) {
            controller().hide();
            QTRY_VERIFY_WITH_TIMEOUT(!controller().isVisible(), 3000);
            // The resting pose has to be restored even though the panel is hidden, so that the
            // next opening does not inherit the end of an exit.
            QCOMPARE(panel().layer().model(), PanelPose{});
        }
    }

    void entranceScalesInFromTheTopEdgeThenShowsTheLiveCard() {
        controller().show(iconAnchor);
        const QScreen* screen = QGuiApplication::primaryScreen();
        // The expected place comes from the same function the panel is meant to use. This checks
        // the inputs, namely the available geometry, the panel's size and the icon, and not the
        // placement rule itself.
        const PanelPlacement placement =
            PanelPlacement::place(QRectF(screen->availableGeometry()), panel().panelSize(), iconAnchor);
        QCOMPARE(panel().frameOrigin(), placement.origin);
        QCOMPARE(QPointF(panel().pos()), placement.origin);
        // While it moves, the panel shows a picture of the card; the live view takes over once the
        // layer rests.
        QVERIFY(panel().isShowingSnapshot());
        const PanelPose first = panel().layer().presented();
        QVERIFY(first.opacity < 0.5);
        QVERIFY(first.scale < 1 && first.scale >= Constants::panelTransitionScale);
        // The card's top edge stays where it is.
        const QPointF top(200, Constants::shadowMarginTop);
        // Both coordinates have to come back unchanged at the smallest scale, so this point is the
        // fixed point of the scaling and not just some point on an edge that stays level.
        QCOMPARE(panel().transform({Constants::panelTransitionScale, 1}).map(top), top);

        waitUntilSettled();
        QCOMPARE(panel().layer().model(), PanelPose{});
        QVERIFY(!panel().isShowingSnapshot());
        // A widget whose updates are switched off no longer repaints, so a view left that way
        // after the entrance would look frozen.
        QVERIFY(panel().view()->updatesEnabled());
    }

    void theEntrancePicturesTheWholeLiveCard() {
        // Starts pinned because the two toggles that follow cancel out: pinned, unpinned, pinned
        // again.
        AppSettings::shared().setIsPinned(true);
        controller().togglePin();
        controller().togglePin(); // pinned, with the panel made
        QTest::qWait(600);        // the title bar's items have faded in
        controller().show(iconAnchor);
        QVERIFY(panel().isShowingSnapshot());
        const QImage picture = panel().snapshot().toImage();
        const qreal ratio = picture.devicePixelRatio();
        // The middle of the close button in points: in from the left past the shadow margin and
        // the inset by half a button, and down past the top margin by half the title bar. It is
        // multiplied by the picture's pixel ratio before the lookup.
        const QPointF closeButton(Constants::shadowMargin + Constants::titleBarCloseInset +
                                      Constants::titleBarCloseSize / 2,
                                  Constants::shadowMarginTop + Constants::titleBarHeight / 2);
        const QColor red = picture.pixelColor((closeButton * ratio).toPoint());
        // A loose test for red, so the exact shade is free to change. A pixel left clear has a red
        // of 0 and fails.
        QVERIFY2(red.red() > 200 && red.green() < 140, qPrintable(red.name()));
        QCOMPARE(picture.pixelColor(2, 2).alpha(), 0); // the margin stays clear
        waitUntilSettled();
    }

    void aSupersededExitNeitherOrdersOutNorJumps() {
        showSettled();
        controller().hide();
        // Long enough for the exit to have visibly begun, and short enough to catch it before its
        // end.
        QTest::qWait(80);
        const PanelPose leaving = panel().layer().presented();
        QVERIFY(leaving.opacity < 1);
        controller().show(iconAnchor);
        // The entrance starts from what the screen showed.
        QVERIFY(qAbs(panel().layer().presented().opacity - leaving.opacity) < 0.15);
        // The tolerances leave room for the little the animation moves between the two readings. A
        // restart from the entrance's first pose would show as a jump.
        QVERIFY(qAbs(panel().layer().presented().scale - leaving.scale) < 0.02);
        waitUntilSettled();
        QTest::qWait(300); // longer than the exit would have taken
        QVERIFY(controller().isVisible());
    }

    void everyHideResetsTheModelAndOrdersOut_data() {
        QTest::addColumn<bool>("compositing");
        QTest::addColumn<bool>("reduceMotion");
        QTest::newRow("spring") << true << false;
        QTest::newRow("reduced motion: fades") << true << true;
        QTest::newRow("no compositor: at once") << false << false;
    }
    void everyHideResetsTheModelAndOrdersOut() {
        QFETCH(bool, compositing);
        QFETCH(bool, reduceMotion);
        m_reduceMotion = reduceMotion;
        MotionPreferences::shared().refresh();
        // Has to be set before show(), since the opening already depends on it: the next check
        // expects an animation only with a compositor.
        CalendarPanel::setBackdropForTesting(compositing ? BackdropSupport::translucent
                                                         : BackdropSupport::opaque);
        controller().show(iconAnchor);
        QCOMPARE(panel().layer().isAnimating(), compositing);
        // Reduced motion leaves only the fade, so the scale is full from the first moment on.
        if (reduceMotion)
            QCOMPARE(panel().layer().presented().scale, 1.0);
        waitUntilSettled();
        // A day long past cannot be today, so the last check passes only if hiding has replaced
        // this selection.
        m_vm.select(Date::from(2001, 5, 6));

        controller().hide();
        QCOMPARE(controller().isVisible(), compositing); // without a compositor it goes at once
        QTRY_VERIFY_WITH_TIMEOUT(!controller().isVisible(), 2000);
        QVERIFY(m_vm.selectedDate() != Date::from(2001, 5, 6)); // back to today for the next opening
    }

    void trayClickTogglesTheUnpinnedPanelAndOnlyRaisesThePinnedOne() {
        controller().toggleFromStatusBar();
        QVERIFY(controller().isVisible());
        waitUntilSettled();
        controller().toggleFromStatusBar();
        QTRY_VERIFY_WITH_TIMEOUT(!controller().isVisible(), 2000);

        AppSettings::shared().setIsPinned(true);
        controller().toggleFromStatusBar();
        waitUntilSettled();
        // The same token and a resting layer afterwards show that the second click began no
        // transition.
        const int token = controller().transitionToken();
        const QPoint place = panel().pos();
        controller().toggleFromStatusBar();
        QVERIFY(controller().isVisible());
        QCOMPARE(controller().transitionToken(), token);
        QVERIFY(!panel().layer().isAnimating());
        QCOMPARE(panel().pos(), place);
    }

    // Where neither the tray tells where its icon is nor the pointer's place is known everywhere
    // (Wayland, XWayland; here offscreen), the card opens at the point the tray host passed,
    // else at the top right of the screen.
    void aTrayClickOpensTheCardWhereTheHostSaysItWas_data() {
        QTest::addColumn<QPoint>("host");
        QTest::addColumn<bool>("rightHalf");
        QTest::addColumn<bool>("topHalf");
        // The points have to lie in the halves their columns name: 760 right of the screen's
        // middle, for example, and 590 below it.
        QTest::newRow("a bar at the top right") << QPoint(760, 12) << true << true;
        QTest::newRow("a bar at the bottom left") << QPoint(30, 590) << false << false;
        QTest::newRow("a bar at the top left") << QPoint(90, 12) << false << true;
        // A default QPoint is (0, 0) and means that no place is known. Taken as a real place it
        // would be the top left corner, and the card would open in the wrong half.
        QTest::newRow("the host does not say") << QPoint() << true << true;
    }
    void aTrayClickOpensTheCardWhereTheHostSaysItWas() {
        QFETCH(QPoint, host);
        QFETCH(bool, rightHalf);
        QFETCH(bool, topHalf);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        controller().toggleFromStatusBar(host);
        waitUntilSettled();
        const QRectF card = panel().contentRectInScreen();
        QVERIFY(QRectF(screen).contains(card));
        QCOMPARE(card.center().x() > screen.center().x(), rightHalf);
        QCOMPARE(card.center().y() < screen.center().y(), topHalf);
        // Beside the bar: its edge near the screen's edge on the host's side.
        QVERIFY2((topHalf ? card.top() - screen.top() : screen.bottom() - card.bottom()) < 60,
                 qPrintable(QStringLiteral("card at %1,%2").arg(card.x()).arg(card.y())));
    }

    void closeAndUnpinWaitsForTheExitOfAVisiblePanel() {
        AppSettings::shared().setIsPinned(true);
        showSettled();
        controller().closeAndUnpin();
        // The unpinning is parked here until the exit has finished, so it must be read before the
        // event loop runs again. Once the panel is gone, the pin is off and nothing is left
        // pending.
        QCOMPARE(controller().pendingAfterExit(), PendingAfterExit::unpin);
        QVERIFY(controller().isPinned()); // still pinned on its way out
        QTRY_VERIFY_WITH_TIMEOUT(!controller().isVisible(), 2000);
        QVERIFY(!controller().isPinned());
        QCOMPARE(controller().pendingAfterExit(), PendingAfterExit::none);

        AppSettings::shared().setIsPinned(true);
        controller().closeAndUnpin();
        QVERIFY(!controller().isPinned()); // hidden: at once
    }

    void pinningAVisiblePanelNeitherRemapsNorReanimates() {
        showSettled();
        // A native window made anew would have another id, so an equal id shows that pinning kept
        // the window that is on screen.
        const WId window = panel().winId();
        const int token = controller().transitionToken();
        controller().togglePin();
        QVERIFY(controller().isPinned());
        QVERIFY(controller().isVisible());
        QCOMPARE(panel().winId(), window);
        QCOMPARE(controller().transitionToken(), token);
        QVERIFY(!panel().layer().isAnimating());
        controller().togglePin();
        QVERIFY(!controller().isPinned());
    }

    // The views only ask; the controller pins, sets the cursor and closes.
    void theViewsRequestsReachTheController() {
        showSettled();
        HeaderView& header = *panel().view()->header();
        PinButton* pin = header.pinButton();
        QTest::mouseClick(pin, Qt::LeftButton, {}, pin->capRect().center().toPoint());
        QVERIFY(controller().isPinned());

        DragPill* pill = header.titleBar()->dragPill();
        QTest::mousePress(pill, Qt::LeftButton, {}, QPoint(48, 12));
        // Read from the panel and not from the pill, as it is the controller that sets the cursor
        // there on the pill's request.
        QTRY_COMPARE(panel().cursor().shape(), Qt::ClosedHandCursor);
        QTest::mouseRelease(pill, Qt::LeftButton, {}, QPoint(48, 12));
        QTRY_VERIFY(panel().cursor().shape() != Qt::ClosedHandCursor);

        CloseButton* close = header.titleBar()->closeButton();
        QTest::mouseClick(close, Qt::LeftButton, {}, close->discRect().center().toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(!controller().isVisible(), 2000);
        // The pin was set by the click at the top of this test, so the close button has to take it
        // off as well as hide the panel.
        QVERIFY(!controller().isPinned());
    }

    // With a calendar application the hero opens it and the unpinned panel leaves; without one
    // the panel stays and the hero says so.
    void theHeroOpensTheCalendarOrSaysThereIsNone_data() {
        QTest::addColumn<bool>("installed");
        QTest::newRow("no calendar application") << false;
        QTest::newRow("a calendar application") << true;
    }
    void theHeroOpensTheCalendarOrSaysThereIsNone() {
        QFETCH(bool, installed);
        const QString root = test::freshTestFolder(QStringLiteral("desktop"));
        // All four search paths point into the fresh folder, so an application installed on the
        // machine running the test cannot be found. They stay set for the rest of the process.
        qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", (root + "/etc/xdg").toUtf8());
        qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
        qputenv("XDG_DATA_DIRS", (root + "/usr/share").toUtf8());
        const QString marker = root + "/launched";
        if (installed) {
            const QString program = root + "/bin/calendar";
            QVERIFY(test::writeTestFile(program, "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n"));
            // Without the execute permission the script could not be started.
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QVERIFY(test::writeTestFile(
                root + "/data/applications/thunderbird.desktop",
                "[Desktop Entry]\nType=Application\nName=Mail\nExec=" + program.toUtf8() + "\n"));
        }
        showSettled();
        HeroView* hero = panel().view()->hero();
        QTest::mouseClick(hero, Qt::LeftButton, {}, QPoint(60, 40));
        if (installed) {
            QTRY_VERIFY_WITH_TIMEOUT(!controller().isVisible(), 3000);
            // The program runs as a process of its own and may finish after the panel has gone, so
            // the marker gets its own, longer wait.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
            return;
        }
        QCOMPARE(hero->notice(), QStringLiteral("没有找到日历应用"));
        // There is no event to wait for when nothing should happen, so this leaves time for a
        // mistaken exit to begin and be seen.
        QTest::qWait(300);
        QVERIFY(controller().isVisible());
        QVERIFY(!panel().layer().isAnimating());
    }

    void escapeCancelsTheDragThenClearsTheRangeThenHides_data() {
        QTest::addColumn<bool>("pinned");
        QTest::newRow("unpinned") << false;
        QTest::newRow("pinned: the third Escape passes on") << true;
    }
    void escapeCancelsTheDragThenClearsTheRangeThenHides() {
        QFETCH(bool, pinned);
        AppSettings::shared().setIsPinned(pinned);
        showSettled();
        // Keys count only for a window that has the focus, and the window system may grant it a
        // little after the panel is shown.
        QTRY_COMPARE(QGuiApplication::focusWindow(), panel().windowHandle());
        m_vm.updateSelectionRange(DateRange::between(Date::from(2024, 3, 10), Date::from(2024, 3, 14)));
        m_range.dragging = true;

        sendKey(Qt::Key_Escape);
        // The drag takes the first Escape for itself: one cancel is recorded and the range is
        // still there.
        QCOMPARE(m_range.calls, QStringList{QStringLiteral("cancel")});
        QVERIFY(m_vm.selectionRange()); // the fake leaves the range; the second Escape clears it
        sendKey(Qt::Key_Escape);
        QVERIFY(!m_vm.selectionRange());
        QVERIFY(controller().isVisible());
        sendKey(Qt::Key_Escape);
        if (pinned) {
            // A pinned panel should ignore this key, so there is no change to poll for and a short
            // fixed wait has to do.
            QTest::qWait(100);
            QVERIFY(controller().isVisible());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!controller().isVisible(), 2000);
        }
    }

    void theTodayKeyIsTakenOnlyWithoutCtrl() {
        showSettled();
        QTRY_COMPARE(QGuiApplication::focusWindow(), panel().windowHandle());
        // The orders as given: the month list takes each one and clears it again.
        QList<std::optional<ScrollRequest>> orders;
        // The receiver that ends the connection. It is declared after the list and so destroyed
        // before it, which keeps the view model, living longer than this test, from appending to a
        // list that is gone.
        QObject watch;
        connect(&m_vm, &CalendarViewModel::scrollRequestChanged, &watch,
                [&] { orders.append(m_vm.scrollRequest()); });
        sendKey(Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(orders.size(), 0);
        sendKey(Qt::Key_T);
        QVERIFY(!orders.isEmpty());
        // Only the first entry is certain to hold an order; a later one may be the empty value
        // left when the order was taken.
        QVERIFY(orders.first() && orders.first()->kind() == ScrollRequest::Kind::today);
    }

    void theLeftButtonIsRoutedToTheRangeController() {
        showSettled();
        QWindow* window = panel().windowHandle();
        sendMouse(window, QEvent::MouseButtonPress, QPointF(100, 200), Qt::LeftButton);
        sendMouse(window, QEvent::MouseMove, QPointF(110, 230), Qt::LeftButton);
        sendMouse(window, QEvent::MouseMove, QPointF(120, 240), Qt::NoButton); // hovering drags nothing
        sendMouse(window, QEvent::MouseButtonRelease, QPointF(110, 230), Qt::NoButton);
        // Four events make three calls, as the move without a held button is dropped.
        QCOMPARE(m_range.calls,
                 (QStringList{QStringLiteral("down 100,200"), QStringLiteral("dragged 110,230"),
                              QStringLiteral("up 110,230")}));

        m_range.calls.clear();
        sendMouse(window, QEvent::MouseButtonPress, QPointF(100, 200), Qt::LeftButton);
        sendMouse(window, QEvent::MouseButtonRelease, QPointF(100, 2000), Qt::NoButton); // outside the window
        // A release outside the window arrives as "finish" with no point, so a drag is ended
        // without being given a place beyond the panel.
        QCOMPARE(m_range.calls, (QStringList{QStringLiteral("down 100,200"), QStringLiteral("finish")}));

        m_range.calls.clear();
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        sendMouse(other.windowHandle(), QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton);
        sendMouse(other.windowHandle(), QEvent::MouseButtonRelease, QPointF(5, 5), Qt::NoButton);
        // The release is passed on although another window received it, while the press before it
        // is not.
        QCOMPARE(m_range.calls, QStringList{QStringLiteral("up 5,5")}); // presses elsewhere start nothing
    }

    void aPressOutsideTheCardHidesTheUnpinnedPanelAndSwallowsTheTrayClick() {
        PanelOutsideClick& outside = *controller().outsideClick();
        showSettled();
        const QRectF card = panel().contentRectInScreen();
        // Presses are fed straight to the watcher in screen coordinates. One in the middle of the
        // card has to leave the panel open.
        outside.buttonPressed(card.center());
        outside.leftButtonReleased();
        QVERIFY(controller().isVisible());
        // The shadow margin is outside the card.
        outside.buttonPressed(QPointF(card.left() - 10, card.center().y()));
        // Either the panel went at once or it is on its way out, in which case the pose it is
        // heading for is fully transparent.
        QVERIFY(!panel().layer().isAnimating() || panel().layer().model().opacity == 0);
        QTRY_VERIFY_WITH_TIMEOUT(!controller().isVisible(), 2000);
        // The tray click that belongs to that press does not bring it back...
        controller().toggleFromStatusBar();
        QVERIFY(!controller().isVisible());
        // Ends the press that closed the panel. The toggle before it still belonged to that press
        // and was swallowed.
        outside.leftButtonReleased();
        // ...and the next one does.
        controller().toggleFromStatusBar();
        QVERIFY(controller().isVisible());
        waitUntilSettled();

        AppSettings::shared().setIsPinned(true);
        outside.buttonPressed(QPointF(card.left() - 10, card.center().y()));
        QTest::qWait(50);
        QVERIFY(controller().isVisible());
        // The panel is still heading for its resting pose, so the press did not even begin an
        // exit.
        QCOMPARE(panel().layer().model(), PanelPose{});
    }
};

QTEST_MAIN(TestPanelController)
#include "TestPanelController.moc"
