/*
 * Exercises the title bar's widgets by sending them mouse and enter events directly and reading
 * back geometry, opacity, scale and colour. Pinning is a shared setting that the row follows: it
 * makes the items visible and lets them take clicks. Animated values are waited for, while states
 * that must change at once are compared without a wait. The settings, the motion preferences and
 * the pill's drag state are shared by the whole process, so tests must not leave them changed for
 * the next one.
 */
#include "design/Constants.h"
#include "design/MotionPreferences.h"
#include "panel/views/CloseButton.h"
#include "panel/views/DragPill.h"
#include "panel/views/DragPillDragState.h"
#include "panel/views/PanelTitleBarView.h"
#include "panel/views/PressFeedback.h"
#include "panel/views/PressSink.h"
#include "panel/views/TitleBarItem.h"
#include "preferences/AppSettings.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

// A move carries no button of its own, only the set still held, as Qt reports it; press and
// release name the left button. The local and global positions are passed separately, so a test
// can move the pointer on the screen while the local point stays put. The event is handled before
// the call returns.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF local, QPointF global, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void press(QWidget* widget, QPointF local = QPointF(5, 5)) {
    sendMouse(widget, QEvent::MouseButtonPress, local, widget->mapToGlobal(local), Qt::LeftButton);
}

// No button is held any more once the left one is up, hence the empty set.
void release(QWidget* widget, QPointF local = QPointF(5, 5)) {
    sendMouse(widget, QEvent::MouseButtonRelease, local, widget->mapToGlobal(local), Qt::NoButton);
}

// Looks at direct children only, so an item nested deeper is not found. The content must have such
// a child, since the result is dereferenced.
TitleBarItem& itemOf(QWidget* content) {
    return *content->findChild<TitleBarItem*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// The title bar row, its close button and drag pill, and the press feedback of small buttons.
class TestPanelTitleBar : public QObject {
    Q_OBJECT

    bool m_reduceMotion = false;

private Q_SLOTS:
    void initTestCase() {
        // The reader looks at m_reduceMotion when it is called, so a test sets the field first and
        // then calls refresh() to have the new value taken up.
        MotionPreferences::setReaderForTesting([this] {
            return AccessibilityOptions{m_reduceMotion, false};
        });
    }

    // Runs before each test and each data row, so every one starts unpinned and with full motion
    // whatever the previous one set.
    void init() {
        m_reduceMotion = false;
        MotionPreferences::shared().refresh();
        AppSettings::shared().setIsPinned(false);
    }

    void theUnpinnedRowLetsEveryClickThrough() {
        QWidget card;
        auto* row = new PanelTitleBarView(&card);
        row->setGeometry(0, 0, 320, 24);
        card.resize(320, 100);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QVERIFY(!row->itemsVisible());
        QCOMPARE(itemOf(row->dragPill()).opacity(), 0.0);
        // The point (48, 12) is the middle of the 96 by 24 pill. While the row is unpinned, the
        // hit test there has to find the card beneath it.
        QCOMPARE(QApplication::widgetAt(row->dragPill()->mapToGlobal(QPoint(48, 12))), &card);
        QCOMPARE(QApplication::widgetAt(row->closeButton()->mapToGlobal(QPoint(7, 7))), &card);

        AppSettings::shared().setIsPinned(true);
        // Asked without a wait: the pill takes the pointer as soon as the panel is pinned, before
        // its fade has finished.
        QCOMPARE(QApplication::widgetAt(row->dragPill()->mapToGlobal(QPoint(48, 12))), row->dragPill());
        // The pill sits in the middle, the close button six points from the leading edge.
        QCOMPARE(row->dragPill()->geometry(), QRect(112, 0, 96, 24));
        // The disc may sit inside a larger button, so its own offset is added to the button's
        // corner before the inset is compared.
        QCOMPARE(row->closeButton()->geometry().topLeft() + row->closeButton()->discRect().topLeft(),
                 QPointF(Constants::titleBarCloseInset, Constants::titleBarCloseInset));
    }

    void pinningFadesTheItemsInWhileTheyRise_data() {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<double>("startOffset");
        QTest::newRow("rising by one point") << false << 1.0;
        QTest::newRow("reduced motion: fading only") << true << 0.0;
    }
    void pinningFadesTheItemsInWhileTheyRise() {
        QFETCH(bool, reduceMotion);
        QFETCH(double, startOffset);
        m_reduceMotion = reduceMotion;
        MotionPreferences::shared().refresh();
        PanelTitleBarView row;
        TitleBarItem& item = itemOf(row.dragPill());
        AppSettings::shared().setIsPinned(true);
        // Read before the event loop runs again, so the animation is still at its starting offset.
        QCOMPARE(item.offsetY(), startOffset);
        QTest::qWait(40);
        // After 40 ms the fade must be under way, neither unstarted nor done. This holds with
        // reduced motion too, where only the rise is dropped.
        QVERIFY(item.opacity() > 0 && item.opacity() < 1);
        QTRY_COMPARE_WITH_TIMEOUT(item.opacity(), 1.0, 2000);
        QCOMPARE(item.offsetY(), 0.0);
    }

    void thePillMovesTheWindowRigidlyWithThePointer() {
        AppSettings::shared().setIsPinned(true);
        QWidget window;
        auto* row = new PanelTitleBarView(&window);
        row->setGeometry(40, 8, 320, 24);
        window.resize(400, 300);
        window.move(100, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        DragPill* pill = row->dragPill();
        // Grab the pill 10 points right of its left edge, then drag 100 points right and 7 down.
        const QPointF grab(10, 12);
        const QPointF start = pill->mapToGlobal(grab);
        const QPoint origin = window.pos();
        sendMouse(pill, QEvent::MouseButtonPress, grab, start, Qt::LeftButton);
        QVERIFY(DragPillDragState::shared().isPressed()); // no movement needed
        QCOMPARE(window.pos(), origin);
        // The local point stays the same because the window follows the pointer; only the global
        // position tells of the movement. Each offset counts from the press, not from the previous
        // event: the steps are 25, 50, 75 and 100, and adding them up would move the window by 250
        // instead of 100.
        for (int step = 1; step <= 4; ++step)
            sendMouse(pill, QEvent::MouseMove, grab, start + QPointF(25 * step, 7), Qt::LeftButton);
        QCOMPARE(window.pos(), origin + QPoint(100, 7));
        QCOMPARE(pill->mapToGlobal(grab), start + QPointF(100, 7)); // the grab point stays under the pointer
        sendMouse(pill, QEvent::MouseButtonRelease, grab, start + QPointF(100, 7), Qt::NoButton);
        QVERIFY(!DragPillDragState::shared().isPressed());
        QTRY_COMPARE_WITH_TIMEOUT(pill->pillScale(), 1.0, 2000);

        // A second drag grabs afresh.
        sendMouse(pill, QEvent::MouseButtonPress, grab, pill->mapToGlobal(grab), Qt::LeftButton);
        // Waiting here also shows that the pill shrinks while held without any movement.
        QTRY_COMPARE_WITH_TIMEOUT(pill->pillScale(), Constants::titleBarPillPressedScale, 2000);
        sendMouse(pill, QEvent::MouseMove, grab, pill->mapToGlobal(grab) + QPointF(-30, 0), Qt::LeftButton);
        // The first drag left the window 100 to the right, and this one takes 30 back: 70. The
        // height keeps its 7.
        QCOMPARE(window.pos(), origin + QPoint(70, 7));
        sendMouse(pill, QEvent::MouseButtonRelease, grab, pill->mapToGlobal(grab), Qt::NoButton);
    }

    void thePillDarkensOnHoverAndMoreWhileHeld() {
        DragPill pill;
        pill.setScheme(ColorScheme::light);
        QCOMPARE(pill.pillColor(), Constants::Tone::track.light);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&pill, &enter);
        QColor hovered = Constants::Tone::muted.light;
        hovered.setAlphaF(float(Constants::titleBarPillHoverOpacity));
        // Compared as 8-bit rgba, so that tiny differences in QColor's finer channels do not
        // matter.
        QTRY_COMPARE_WITH_TIMEOUT(pill.pillColor().rgba(), hovered.rgba(), 2000);
        // Set on the shared state with no mouse press, which shows that the pill takes its held
        // look from there.
        DragPillDragState::shared().setPressed(true);
        QColor held = Constants::Tone::muted.light;
        held.setAlphaF(float(Constants::titleBarPillPressedOpacity));
        QTRY_COMPARE_WITH_TIMEOUT(pill.pillColor().rgba(), held.rgba(), 2000);
        // The drag state outlives this pill, so it is put back for the tests that follow.
        DragPillDragState::shared().setPressed(false);
    }

    void theCloseButtonShowsItsCrossOnHoverAndShrinksWhenPressed() {
        CloseButton button;
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QCOMPARE(button.crossOpacity(), 0.0);
        QEnterEvent enter(QPointF(7, 7), QPointF(7, 7), QPointF(7, 7));
        QApplication::sendEvent(&button, &enter);
        QTRY_COMPARE_WITH_TIMEOUT(button.crossOpacity(), 1.0, 2000);
        press(&button, QPointF(7, 7));
        QTRY_COMPARE_WITH_TIMEOUT(button.pressFeedback().scale(), 0.9, 2000);
        // Not waited for: the opacity must have arrived by the time the scale has.
        QCOMPARE(button.pressFeedback().opacity(), 0.9);
        release(&button, QPointF(7, 7));
        QTRY_COMPARE_WITH_TIMEOUT(button.pressFeedback().scale(), 1.0, 2000);
        // Only the disc takes the click.
        QSignalSpy clicks(&button, &QAbstractButton::clicked);
        // The spy was made after the press and release above, so it counts these two clicks only.
        // The point (1, 1) is inside the button's rectangle but off the disc, so the count stays
        // at 1.
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        QCOMPARE(clicks.count(), 1);
    }

    void pressFeedbackHoldsUntilTheReleaseWhereverThePointerWent() {
        QWidget target;
        target.resize(40, 40);
        // The target is a plain QWidget, so the feedback has to notice the mouse events by itself.
        // Declared after the target, it is destroyed before it.
        PressFeedback feedback(&target);
        press(&target);
        QVERIFY(feedback.isPressing());
        for (int i = 0; i < 5; ++i) // dragged off the view and back
            sendMouse(&target, QEvent::MouseMove, QPointF(80 - 10 * i, 5), target.mapToGlobal(QPoint(80, 5)),
                      Qt::LeftButton);
        QVERIFY(feedback.isPressing());
        // The feedback's values when only a target is given; the close button's are 0.9 for both.
        QTRY_COMPARE_WITH_TIMEOUT(feedback.scale(), 0.88, 2000);
        QCOMPARE(feedback.opacity(), 0.6);
        // The release comes at x 80, outside the 40-wide target, and must still end the press.
        release(&target, QPointF(80, 5));
        QVERIFY(!feedback.isPressing());
        QTRY_COMPARE_WITH_TIMEOUT(feedback.opacity(), 1.0, 2000);
    }

    void aPressSinkLowersItsContentAndTellsItsDescendants() {
        QWidget button;
        auto* inner = new QWidget(&button);
        auto* sink = new PressSink(&button);
        button.show();
        QVERIFY(!PressSink::isPressed(inner));
        press(&button);
        // The inner widget is the sink's sibling, not its child: it learns of the press through
        // the button they share. The state changes at once, while the offset takes time to reach
        // one point.
        QVERIFY(PressSink::isPressed(inner));
        QTRY_COMPARE_WITH_TIMEOUT(sink->offsetY(), 1.0, 2000);
        button.hide(); // a press broken off ends too
        // No release was sent, so hiding alone has to clear the state, or the content would still
        // count as pressed.
        QVERIFY(!PressSink::isPressed(inner));
    }
};

// Widgets need a full QApplication, so the guiless main would not do here.
QTEST_MAIN(TestPanelTitleBar)
#include "TestPanelTitleBar.moc"
