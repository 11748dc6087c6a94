/*
 * Plays mouse gestures over a month list and checks what the controller makes of them: its phase,
 * the selection left in the view model and the rectangles it reports. A DragRig joins the three;
 * its down, drag and up hand window points to the controller, which reads and moves the list's
 * offset through the surface. A gesture has to begin with a press inside the list, since movement
 * alone selects nothing. The tables for scroll speed and drag rectangle call static functions and
 * need no rig.
 */
#include "DayCanvas.h"
#include "ManualClock.h"
#include "calendar/CalendarViewModel.h"
#include "calendar/RangeDragSurface.h"
#include "calendar/RangeSelectionController.h"
#include "model/MonthLayoutIndex.h"

#include <QTest>
#include <QWindow>
#include <vector>

using namespace tembrel;

namespace {

using Phase = RangeSelectionController::Phase;

Date march(int day) {
    return Date::from(2025, 3, day);
}

// The month list as the controller sees it: a 320 × 405 viewport inside the panel window.
class FakeSurface final : public RangeDragSurface {
public:
    // Never shown on screen. The tests pass its address with each event, and the controller
    // compares it to tell the panel's events from another window's.
    QWindow panelWindow;
    QRectF frame{40, 119, 320, 405};
    double offset = 0;

    const QWindow* window() const override { return &panelWindow; }
    QRectF frameInWindow() const override { return frame; }
    double offsetY() const override { return offset; }
    // The value is stored as given, without limits, so keeping the offset between the two ends of
    // the list is left to the controller.
    void setOffsetY(double y) override { offset = y; }
};

// A controller over a list scrolled so that March 2025 starts 60 points below the viewport top.
struct DragRig {
    // Order matters here: the controller refers to the surface and the view model, and its
    // callback writes to the rectangles, so it comes last and is destroyed first.
    FakeSurface surface;
    CalendarViewModel vm;
    // Each report from the controller, in order. An empty optional means the rectangle was taken
    // away.
    std::vector<std::optional<QRectF>> rects;
    RangeSelectionController controller{surface, vm,
                                        [this](const std::optional<QRectF>& r) { rects.push_back(r); }};

    DragRig() { surface.offset = MonthLayoutIndex::shared().topY(marchIndex()) - 60; }

    static int marchIndex() { return MonthLayoutIndex::index(2025, 3); }

    // The window point over the middle of a day's cell, moved by (dx, dy).
    QPointF pointOf(Date day, double dx = 0, double dy = 0) const {
        // A document point becomes a window point by taking off the scroll offset and adding the
        // frame's origin. With March starting at T and the offset at T - 60, the point T + 100
        // lies 160 down the viewport, which is 119 + 160 = 279 in the window.
        return surface.frame.topLeft() + test::dayCellCentre(day) + QPointF(dx, dy - surface.offset);
    }
    // A point at a height within the visible list.
    QPointF atViewportY(double y) const { return surface.frame.topLeft() + QPointF(150, y); }

    // The handlers must return false for every event these helpers send, drags included. A failed
    // QVERIFY returns from the helper only, so the test is marked as failed but runs on.
    void down(QPointF p) { QVERIFY(!controller.handleMouseDown(&surface.panelWindow, p)); }
    void drag(QPointF p) { QVERIFY(!controller.handleMouseDragged(&surface.panelWindow, p)); }
    void up(QPointF p) { QVERIFY(!controller.handleMouseUp(&surface.panelWindow, p)); }
    // Leaves the button down, so the caller decides how the gesture ends: release, leaving the
    // list, cancelling or finishing from outside.
    void dragDays(int from, int to) {
        down(pointOf(march(from)));
        drag(pointOf(march(to)));
    }
};

} // namespace

// The clock stands in January 2025, so none of the March days used below is today.
class TestRangeSelectionController : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2025, 1, 20).addingSeconds(9 * 3600)};

private Q_SLOTS:
    void pressBelowTheThresholdIsAClick() {
        DragRig rig;
        rig.down(rig.pointOf(march(10)));
        QCOMPARE(rig.controller.phase(), Phase::pressed);
        // The day is selected on the press already, before it is known whether a click or a drag
        // follows.
        QCOMPARE(rig.vm.selectedDate(), march(10));
        QCOMPARE(rig.vm.pressedDate(), march(10));
        // Three points of movement are still a click, while the next test's five make a drag, so
        // the threshold lies between them.
        rig.drag(rig.pointOf(march(10), 3, 0));
        QCOMPARE(rig.controller.phase(), Phase::pressed);
        rig.up(rig.pointOf(march(10), 3, 0));

        QCOMPARE(rig.controller.phase(), Phase::idle);
        QCOMPARE(rig.vm.pressedDate(), std::nullopt);
        QCOMPARE(rig.vm.selectionRange(), std::nullopt);
        QVERIFY(!rig.vm.consumeSuppressedTap()); // the cell's click goes through
    }

    void shortDragWithinOneDaySwallowsTheClick() {
        DragRig rig;
        rig.down(rig.pointOf(march(10), -3, 0));
        rig.drag(rig.pointOf(march(10), 2, 0));
        QVERIFY(rig.controller.isDragging());
        // Five points across: the rectangle is widened to the minimum both ways.
        QCOMPARE(rig.rects.back()->size(), QSizeF(12, 12));
        rig.up(rig.pointOf(march(10), 2, 0));

        QCOMPARE(rig.vm.selectionRange(), std::nullopt);
        QCOMPARE(rig.vm.selectedDate(), march(10));
        // The release of even a tiny drag arms the suppression, so the click that the cell would
        // report after it is not handled as well.
        QVERIFY(rig.vm.consumeSuppressedTap());
    }

    void dragAcrossDaysSelectsTheRange() {
        DragRig rig;
        rig.dragDays(10, 14);
        QCOMPARE(rig.vm.selectionRange(), (DateRange{march(10), march(14)}));
        // Both ends count: the 10th to the 14th are five days.
        QCOMPARE(rig.vm.selectedDayCount(), 5);
        QCOMPARE(rig.vm.rangeRole(march(12)), RangeRole::middle);
        const QRectF band = *rig.rects.back();
        // The 10th and the 14th share a week, Monday to Friday, so their cell centres are four
        // columns apart. The band starts at the press point, given relative to the viewport and
        // not to the window.
        QCOMPARE(band.width(), 4 * MonthLayoutIndex::columnPitch);
        QCOMPARE(band.topLeft(), rig.pointOf(march(10)) - rig.surface.frame.topLeft());

        // Back over the anchor and out again: the bounds are ordered whichever way.
        rig.drag(rig.pointOf(march(10)));
        // A drag that returns to its starting day has no range at all, rather than a range of one
        // day.
        QCOMPARE(rig.vm.selectionRange(), std::nullopt);
        rig.drag(rig.pointOf(march(6)));
        QCOMPARE(rig.vm.selectionRange(), (DateRange{march(6), march(10)}));

        const auto published = rig.rects.size();
        rig.drag(rig.pointOf(march(6))); // no movement: nothing new to report
        QCOMPARE(rig.rects.size(), published);

        rig.up(rig.pointOf(march(6)));
        // The release takes the rectangle away but leaves the range selected.
        QCOMPARE(rig.rects.back(), std::nullopt);
        QCOMPARE(rig.vm.selectionRange(), (DateRange{march(6), march(10)}));
        QCOMPARE(rig.vm.pressedDate(), std::nullopt);
    }

    void pressOutsideTheListStartsNothing() {
        DragRig rig;
        const Date before = rig.vm.selectedDate();
        rig.down(rig.surface.frame.topLeft() + QPointF(100, -20)); // the header
        QCOMPARE(rig.controller.phase(), Phase::idle);
        QCOMPARE(rig.vm.selectedDate(), before);

        QWindow otherWindow;
        // The same point that would start a gesture in the panel does nothing when the event
        // belongs to another window.
        QVERIFY(!rig.controller.handleMouseDown(&otherWindow, rig.pointOf(march(10))));
        QCOMPARE(rig.controller.phase(), Phase::idle);
        QCOMPARE(rig.vm.selectedDate(), before);
        rig.drag(rig.pointOf(march(14)));
        QCOMPARE(rig.vm.selectionRange(), std::nullopt);
    }

    void leavingTheListEndsTheDragAndKeepsTheRange() {
        DragRig rig;
        rig.dragDays(10, 14);
        // Five points left of the frame. Crossing the edge acts like a release, though the button
        // is still down.
        rig.drag(rig.surface.frame.topLeft() + QPointF(-5, 100));
        QCOMPARE(rig.controller.phase(), Phase::idle);
        QCOMPARE(rig.rects.back(), std::nullopt);
        QCOMPARE(rig.vm.selectionRange(), (DateRange{march(10), march(14)}));
        QCOMPARE(rig.vm.pressedDate(), std::nullopt);
        rig.drag(rig.pointOf(march(20))); // further movement belongs to no gesture
        QCOMPARE(rig.vm.selectionRange(), (DateRange{march(10), march(14)}));
    }

    void escapeCancelsTheDragOnly() {
        DragRig rig;
        QVERIFY(!rig.vm.cancelRangeSelection()); // nothing to cancel
        rig.dragDays(10, 14);
        // The cancel goes through the view model and still reaches the controller, which falls
        // back from dragging to pressed and takes its rectangle away.
        QVERIFY(rig.vm.cancelRangeSelection());
        QCOMPARE(rig.controller.phase(), Phase::pressed);
        QCOMPARE(rig.rects.back(), std::nullopt);
        QCOMPARE(rig.vm.selectionRange(), std::nullopt);
        QCOMPARE(rig.vm.pressedDate(), std::nullopt);
        QCOMPARE(rig.vm.selectedDate(), march(10));

        // The button is still down: moving on selects nothing, and neither does the release.
        const auto published = rig.rects.size();
        rig.drag(rig.pointOf(march(20)));
        // The phase returns to dragging, so after a cancel that phase alone does not mean that a
        // range is being selected.
        QVERIFY(rig.controller.isDragging());
        QCOMPARE(rig.vm.selectionRange(), std::nullopt);
        QCOMPARE(rig.rects.size(), published);
        rig.up(rig.pointOf(march(20)));
        QCOMPARE(rig.vm.selectionRange(), std::nullopt);
        QCOMPARE(rig.vm.selectedDate(), march(10));
    }

    void releaseOutsideTheApplication() {
        DragRig rig;
        rig.down(rig.pointOf(march(10)));
        QVERIFY(!rig.controller.finishDragIfActive()); // a press only: ended, not finished
        QCOMPARE(rig.vm.pressedDate(), std::nullopt);
        rig.dragDays(10, 12);
        // The result tells whether a drag was ended. Either way the controller goes idle, and a
        // range already dragged out is kept.
        QVERIFY(rig.controller.finishDragIfActive());
        QCOMPARE(rig.controller.phase(), Phase::idle);
        QCOMPARE(rig.vm.selectionRange(), (DateRange{march(10), march(12)}));
    }

    void tapSuppressionExpires() {
        DragRig rig;
        rig.dragDays(10, 14);
        rig.up(rig.pointOf(march(14)));
        // The click that ends the drag is swallowed once.
        rig.vm.clickDay(march(10));
        QCOMPARE(rig.vm.selectionRange(), (DateRange{march(10), march(14)}));
        // With the suppression used up, this click is handled and clears the range.
        rig.vm.clickDay(march(10));
        QCOMPARE(rig.vm.selectionRange(), std::nullopt);

        // No click came after this drag: 0.15 s later a click is handled again.
        rig.dragDays(10, 14);
        rig.up(rig.pointOf(march(14)));
        // Twice the expiry time leaves a margin, and qWait keeps processing events meanwhile.
        QTest::qWait(2 * RangeSelectionController::tapSuppressionExpiryMs);
        rig.vm.clickDay(march(10));
        QCOMPARE(rig.vm.selectionRange(), std::nullopt);
    }

    void autoScrollSpeed_data() {
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("speed");
        // The speed grows linearly from 0 at the inner border of a 36-point edge zone to 1 at the
        // edge, negative upwards: 9 points below the top gives (36 - 9) / 36 = 0.75. Past the edge
        // it stays at 1.
        QTest::newRow("9 below the top") << 9.0 << 405.0 << -0.75;
        QTest::newRow("at the top") << 0.0 << 405.0 << -1.0;
        QTest::newRow("above the top") << -8.0 << 405.0 << -1.0;
        QTest::newRow("middle") << 200.0 << 405.0 << 0.0;
        QTest::newRow("36 above the bottom") << 369.0 << 405.0 << 0.0;
        QTest::newRow("9 above the bottom") << 396.0 << 405.0 << 0.75;
        // In a list too short for two such zones each takes half the height, here 25: 5 points
        // above the bottom gives (25 - 5) / 25 = 0.8. With no height the zone would be 0 wide, and
        // the result is 0 instead of a division by it.
        QTest::newRow("short list, zone 25") << 12.5 << 50.0 << -0.5;
        QTest::newRow("short list, middle") << 25.0 << 50.0 << 0.0;
        QTest::newRow("short list, near bottom") << 45.0 << 50.0 << 0.8;
        QTest::newRow("no height") << 0.0 << 0.0 << 0.0;
    }
    void autoScrollSpeed() {
        QFETCH(double, y);
        QFETCH(double, height);
        QFETCH(double, speed);
        QCOMPARE(RangeSelectionController::autoScrollSpeed(y, height), speed);
    }

    void autoScrollMovesTheListAndTheRange() {
        DragRig rig;
        rig.dragDays(20, 21);
        rig.drag(rig.atViewportY(9));
        QVERIFY(rig.controller.isAutoScrolling());
        QCOMPARE(rig.controller.autoScrollVelocity(), -0.75);
        const double before = rig.surface.offset;
        // One frame is stepped by hand before any events are processed, so the distance is exact:
        // 0.75 × 1400 / 60 = 17.5 points upwards.
        rig.controller.autoScrollStep();
        QCOMPARE(rig.surface.offset, before - 0.75 * 1400 / 60); // 1050 points per second

        // Held still at the top, the frames keep scrolling, through February into January.
        QTRY_VERIFY(rig.vm.selectionRange() && rig.vm.selectionRange()->lower.month() == 1);
        // The pointer rests while the days move under it, so only the lower bound changes; the day
        // of the press stays the upper one.
        QCOMPARE(rig.vm.selectionRange()->upper, march(20));

        rig.drag(rig.atViewportY(200)); // out of the zone
        QVERIFY(!rig.controller.isAutoScrolling());
        QCOMPARE(rig.controller.autoScrollVelocity(), 0.0);
        const double rested = rig.surface.offset;
        // Long enough for about three frames at 60 a second, any of which would move the offset.
        QTest::qWait(50);
        QCOMPARE(rig.surface.offset, rested);
        rig.drag(rig.atViewportY(400));
        QVERIFY(rig.controller.isAutoScrolling());
        rig.up(rig.atViewportY(400));
        QVERIFY(!rig.controller.isAutoScrolling());
    }

    void autoScrollStopsAtBothEnds() {
        DragRig rig;
        const double bottom = MonthLayoutIndex::shared().maxOffsetY(rig.surface.frame.height());
        for (const auto& [offset, y] : {std::pair{0.0, 4.0}, std::pair{bottom, 401.0}}) {
            rig.surface.offset = offset;
            rig.down(rig.atViewportY(200));
            rig.drag(rig.atViewportY(y));
            // Scrolling starts even at the end of the list. It is the first step that finds no
            // room, leaves the offset alone and stops.
            QVERIFY(rig.controller.isAutoScrolling());
            rig.controller.autoScrollStep();
            QCOMPARE(rig.surface.offset, offset);
            QVERIFY(!rig.controller.isAutoScrolling());
            rig.up(rig.atViewportY(y));
        }
    }

    void dragRect_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<std::optional<QRectF>>("rect");
        // Document points; the viewport shows 1000 … 1405 of a 320-wide document.
        QTest::newRow("ordinary") << QPointF(200, 1150) << QPointF(50, 1100)
                                  << std::optional(QRectF(50, 100, 150, 50));
        QTest::newRow("either way round")
            << QPointF(50, 1100) << QPointF(200, 1150) << std::optional(QRectF(50, 100, 150, 50));
        QTest::newRow("narrow, widened")
            << QPointF(53, 1100) << QPointF(50, 1200) << std::optional(QRectF(50, 100, 12, 100));
        // Pressed at 900 and now at 1050, the rectangle runs from -100 to 50 in the viewport and
        // is cut to 0 … 50.
        QTest::newRow("press scrolled out of view, cut")
            << QPointF(100, 1050) << QPointF(40, 900) << std::optional(QRectF(40, 0, 60, 50));
        // Widening comes before cutting: 315 … 327 is cut at 320, which leaves 5 points, less than
        // the minimum of 12.
        QTest::newRow("widened past the right edge, cut")
            << QPointF(315, 1200) << QPointF(315, 1300) << std::optional(QRectF(315, 200, 5, 100));
        // From -100 to -50 nothing is left after the cut, which gives no rectangle rather than an
        // empty one.
        QTest::newRow("wholly above the view")
            << QPointF(100, 950) << QPointF(40, 900) << std::optional<QRectF>();
    }
    void dragRect() {
        QFETCH(QPointF, pointer);
        QFETCH(QPointF, press);
        QFETCH(std::optional<QRectF>, rect);
        QCOMPARE(RangeSelectionController::dragRect(pointer, press, 1000, QSizeF(320, 405)), rect);
    }
};

// QWindow needs a GUI application object, which the guiless variant of this macro would not
// create.
QTEST_MAIN(TestRangeSelectionController)
#include "TestRangeSelectionController.moc"
