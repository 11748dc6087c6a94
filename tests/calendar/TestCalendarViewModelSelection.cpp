/*
 * Checks how CalendarViewModel turns presses, drags and clicks into a selected day or a range of
 * days. A press selects its day and leaves an anchor; a drag then replaces the range and
 * suppresses the next tap, and a click counts only if no suppression is waiting and it matches the
 * anchor, if there is one. The tests call these steps directly in the order the mouse would cause
 * them, without any view. Dates are cut to whole days and kept within the calendar's limits.
 */
#include "ManualClock.h"
#include "calendar/CalendarViewModel.h"
#include "model/CalendarDateRange.h"

#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

Date march(int day) {
    return Date::from(2025, 3, day);
}

// What the drag controller does for a drag from one day of March to another.
void dragAndRelease(CalendarViewModel& vm, int from, int to) {
    // The press comes first because it sets the anchor, and the tap is suppressed before the
    // release because the click follows the release.
    vm.beginPress(march(from));
    vm.suppressNextTap();
    vm.updateSelectionRange(DateRange::between(march(from), march(to)));
    vm.endPress();
}

// The month list's drag controller as far as the view model sees it.
class FakeDragController final : public RangeDragCanceller {
public:
    bool dragging = false;
    // Ends the drag and returns whether there was one, so a second call in a row gives false.
    bool cancelActiveDrag() override { return std::exchange(dragging, false); }
};

} // namespace

class TestCalendarViewModelSelection : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2025, 3, 1).addingSeconds(9 * 3600)};

private Q_SLOTS:
    void dragAcrossDaysSelectsARange() {
        CalendarViewModel vm;
        vm.beginPress(march(10).addingSeconds(3600)); // a press anywhere in the day
        QCOMPARE(vm.selectedDate(), march(10));
        // The hour is cut off: 01:00 on the 10th is stored as the start of the 10th.
        QCOMPARE(vm.pressedDate(), march(10));
        vm.suppressNextTap();
        vm.updateSelectionRange(DateRange{march(10), march(14)});

        QCOMPARE(vm.selectionRange(), (DateRange{march(10), march(14)}));
        // Both ends count: 10, 11, 12, 13 and 14 are five days.
        QCOMPARE(vm.selectedDayCount(), 5);
        QCOMPARE(vm.rangeRole(march(9)), RangeRole::none);
        QCOMPARE(vm.rangeRole(march(10)), RangeRole::start);
        for (int day = 11; day <= 13; ++day)
            QCOMPARE(vm.rangeRole(march(day).addingSeconds(60)), RangeRole::middle);
        QCOMPARE(vm.rangeRole(march(14)), RangeRole::end);
        QCOMPARE(vm.rangeRole(march(15)), RangeRole::none);

        // Back onto the press day: a one-day range is no range, the day stays selected.
        vm.updateSelectionRange(DateRange{march(10), march(10)});
        QCOMPARE(vm.selectionRange(), std::nullopt);
        QCOMPARE(vm.selectedDayCount(), 0);
        QCOMPARE(vm.rangeRole(march(10)), RangeRole::none);
        QCOMPARE(vm.selectedDate(), march(10));
    }

    void backwardDragGivesTheSameRange() {
        CalendarViewModel vm;
        vm.beginPress(march(14));
        // The ends arrive in drag order and are stored earliest first, while the selected day
        // remains the one pressed.
        vm.updateSelectionRange(DateRange{march(14), march(10)});
        QCOMPARE(vm.selectionRange(), (DateRange{march(10), march(14)}));
        QCOMPARE(vm.selectedDate(), march(14));
    }

    void onlyRealRangeChangesAreAnnounced() {
        CalendarViewModel vm;
        QSignalSpy changes(&vm, &CalendarViewModel::selectionRangeChanged);
        vm.updateSelectionRange(DateRange{march(10), march(12)});
        vm.updateSelectionRange(DateRange{march(10), march(12)});
        vm.updateSelectionRange(DateRange{march(12), march(10)});
        // The repeat and the reversed pair describe the same days as the first call, so only the
        // first is announced.
        QCOMPARE(changes.count(), 1);
        // A one-day range clears the stored one, which is the second change; clearing again right
        // after changes nothing.
        vm.updateSelectionRange(DateRange{march(10), march(10)});
        vm.updateSelectionRange(std::nullopt);
        QCOMPARE(changes.count(), 2);
    }

    void clicksAfterADrag() {
        CalendarViewModel vm;
        dragAndRelease(vm, 10, 14);
        // The release ends the press but keeps the anchor, which the click that follows is still
        // compared with.
        QCOMPARE(vm.pressedDate(), std::nullopt);
        QCOMPARE(vm.pressAnchorDate(), march(10));

        // The click that ends the drag is swallowed and keeps the range.
        vm.clickDay(march(10));
        QCOMPARE(vm.selectionRange(), (DateRange{march(10), march(14)}));
        // The suppression is used up: the next click on the press day selects it.
        vm.clickDay(march(10));
        QCOMPARE(vm.selectionRange(), std::nullopt);
        QCOMPARE(vm.selectedDate(), march(10));
    }

    void expiredSuppressionLetsTheNextClickThrough() {
        CalendarViewModel vm;
        dragAndRelease(vm, 10, 14);
        // Without this the suppression would outlive its drag and swallow the unrelated click on
        // the 20th.
        vm.clearSuppressedTap(); // the drag controller's expiry, 0.15 s after the drag

        vm.beginPress(march(20));
        vm.endPress();
        vm.clickDay(march(20));
        QCOMPARE(vm.selectedDate(), march(20));
        // Asking also uses the suppression up; false means none was left over.
        QVERIFY(!vm.consumeSuppressedTap());
    }

    void clickOnAnotherDayThanThePressIsIgnored() {
        CalendarViewModel vm;
        vm.beginPress(march(10));
        vm.endPress();
        // The anchor is still the 10th, so a click that lands on the 11th does not select it.
        vm.clickDay(march(11));
        QCOMPARE(vm.selectedDate(), march(10));
    }

    void pressOutsideTheMonths() {
        CalendarViewModel vm;
        vm.select(march(12));
        vm.beginPress(march(10));
        vm.updateSelectionRange(DateRange{march(10), march(11)});
        QSignalSpy selected(&vm, &CalendarViewModel::selectedDateChanged);

        // A press with no day clears anchor, pressed day and range, but leaves the selected day
        // alone and sends no signal for it.
        vm.beginPress(std::nullopt);
        QCOMPARE(vm.pressAnchorDate(), std::nullopt);
        QCOMPARE(vm.pressedDate(), std::nullopt);
        QCOMPARE(vm.selectionRange(), std::nullopt);
        QCOMPARE(vm.selectedDate(), march(10));
        QCOMPARE(selected.count(), 0);
        // Without an anchor a click anywhere is honoured.
        vm.clickDay(march(3));
        QCOMPARE(vm.selectedDate(), march(3));
    }

    void rangeAcrossTheYearEnd() {
        CalendarViewModel vm;
        vm.updateSelectionRange(DateRange{Date::from(2025, 12, 30), Date::from(2026, 1, 2)});
        // 30 and 31 December plus 1 and 2 January: the count is in days and does not restart with
        // the month or year.
        QCOMPARE(vm.selectedDayCount(), 4);
        QCOMPARE(vm.rangeRole(Date::from(2026, 1, 1)), RangeRole::middle);
    }

    void selectKeepsToTheCalendar() {
        CalendarViewModel vm;
        vm.updateSelectionRange(DateRange{march(10), march(14)});
        // Selecting drops the range even when the day lies inside it, and the 05:00 is cut off.
        vm.select(march(12).addingSeconds(5 * 3600));
        QCOMPARE(vm.selectedDate(), march(12));
        QCOMPARE(vm.selectionRange(), std::nullopt);
        // Dates beyond either end are clamped rather than refused, and a press clamps its anchor
        // along with the selection.
        vm.select(Date::from(1900, 6, 1));
        QCOMPARE(vm.selectedDate(), CalendarDateRange::minDate());
        vm.beginPress(Date::from(2100, 2, 1));
        QCOMPARE(vm.selectedDate(), CalendarDateRange::maxDate());
        QCOMPARE(vm.pressAnchorDate(), CalendarDateRange::maxDate());
    }

    void escapeReachesTheDragControllerWhileItLives() {
        CalendarViewModel vm;
        QVERIFY(!vm.cancelRangeSelection());
        auto controller = std::make_unique<FakeDragController>();
        // The view model gets a plain pointer and does not own the controller.
        vm.setRangeSelectionController(controller.get());
        // A registered controller with no drag running has nothing to cancel, so the result is
        // still false.
        QVERIFY(!vm.cancelRangeSelection());
        controller->dragging = true;
        QVERIFY(vm.cancelRangeSelection());
        // Nobody unregisters the controller; its destruction alone must turn the view model's
        // pointer into null.
        controller.reset();
        QCOMPARE(vm.rangeSelectionController(), nullptr);
        QVERIFY(!vm.cancelRangeSelection());
    }
};

QTEST_GUILESS_MAIN(TestCalendarViewModelSelection)
#include "TestCalendarViewModelSelection.moc"
