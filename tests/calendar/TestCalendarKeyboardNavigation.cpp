/*
 * Drives CalendarKeyboardNavigation::handleKey over a real CalendarViewModel and checks what the
 * keys leave behind: the selected day, the range, the scroll request and the pulse count. Where
 * the starting day matters, a test sets the shared manual clock before it builds the view model,
 * because the model takes its first selected day from the clock at that moment. Key sequences are
 * written as text, turned into presses and fed in one at a time. Signal spies count announcements
 * where the last value alone could not show whether something happened.
 */
#include "ManualClock.h"
#include "calendar/CalendarKeyboardNavigation.h"
#include "calendar/CalendarViewModel.h"
#include "model/MonthLayoutIndex.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace tembrel;
using Span = CalendarKeyboardNavigation::CanvasSpan;

namespace {

struct KeyPress {
    int key;
    Qt::KeyboardModifiers modifiers;
};

// "Right Right +Down PgUp": key names, a leading "+" holds Shift.
QList<KeyPress> keys(const QString& sequence) {
    // Built on the first call and kept for later ones. The words in a sequence must match these
    // names letter for letter.
    static const QHash<QString, int> names{
        {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},  {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down}, {"PgUp", Qt::Key_PageUp},  {"PgDn", Qt::Key_PageDown},
        {"Home", Qt::Key_Home}, {"Enter", Qt::Key_Return},
    };
    QList<KeyPress> presses;
    // Each word is copied because its "+" is cut off below. SkipEmptyParts lets extra spaces pass
    // without producing an empty name.
    for (QString name : sequence.split(' ', Qt::SkipEmptyParts)) {
        // Fresh for each word, so Shift holds for one key only: in "+Right Home" the Home goes
        // without it.
        Qt::KeyboardModifiers modifiers;
        if (name.startsWith('+')) {
            modifiers = Qt::ShiftModifier;
            name.remove(0, 1);
        }
        // value() gives 0 for an unknown name, so a misspelt word is stopped here, where
        // assertions are on, instead of being sent as key 0.
        Q_ASSERT(names.contains(name));
        presses.append({names.value(name), modifiers});
    }
    return presses;
}

// Midnight in China at the start of the day, which is the form the view model hands days back in,
// so results can be compared directly.
Date day(int y, int m, int d) {
    return Date::from(y, m, d);
}

// Months count from January 1901 as 0, so March 2025 is 124 * 12 + 2 = 1490.
int monthIndex(int y, int m) {
    return MonthLayoutIndex::index(y, m);
}

// The list as it stands with a month's top at the viewport's top edge.
Span viewportFromTopOf(int y, int m) {
    const double top = MonthLayoutIndex::shared().topY(monthIndex(y, m));
    return {top, top + MonthLayoutIndex::viewportHeight};
}

} // namespace

// The one clock is shared by all the tests and keeps the time the last test gave it. A test that
// does not set it must therefore name its days itself or compare with the day it found selected.
class TestCalendarKeyboardNavigation : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{day(2025, 3, 20).addingSeconds(10 * 3600)};

    // Requires handleKey to take each key. That includes keys held at the calendar's ends: they
    // move nothing, yet still count as taken.
    void press(CalendarKeyboardNavigation& keyboard, const QString& sequence) {
        for (const KeyPress& p : keys(sequence))
            QVERIFY2(keyboard.handleKey(p.key, p.modifiers), qPrintable(sequence));
    }

private Q_SLOTS:
    // Each row gives today, which a new view model selects, then the keys, then the day they must
    // end on. A month move into a shorter month lands on its last day. A move that would leave the
    // calendar lands on its first or last day: a month back from 20 January 1901 gives 1 January
    // 1901.
    void keysMoveTheSelectedDay_data() {
        QTest::addColumn<Date>("today");
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<Date>("selected");

        QTest::newRow("day into the next month") << day(2025, 3, 31) << "Right" << day(2025, 4, 1);
        QTest::newRow("day into the previous year") << day(2025, 1, 1) << "Left" << day(2024, 12, 31);
        QTest::newRow("week into the next year") << day(2024, 12, 28) << "Down" << day(2025, 1, 4);
        QTest::newRow("week back across February") << day(2024, 3, 3) << "Up" << day(2024, 2, 25);
        // 20, 21, 22, then 29, 28, 21 and 20 again.
        QTest::newRow("there and back")
            << day(2025, 3, 20) << "Right Right Down Left Up Left" << day(2025, 3, 20);
        QTest::newRow("month keeps the day") << day(2025, 3, 20) << "PgDn PgDn" << day(2025, 5, 20);
        QTest::newRow("month to a shorter month") << day(2025, 1, 31) << "PgDn" << day(2025, 2, 28);
        QTest::newRow("month to a leap February") << day(2024, 3, 30) << "PgUp" << day(2024, 2, 29);
        QTest::newRow("month across the year") << day(2025, 1, 15) << "PgUp" << day(2024, 12, 15);
        QTest::newRow("home after wandering")
            << day(2025, 3, 20) << "PgDn Down Right Home" << day(2025, 3, 20);
        QTest::newRow("first day stays") << day(1901, 1, 1) << "Left Up PgUp" << day(1901, 1, 1);
        QTest::newRow("page up in January 1901") << day(1901, 1, 20) << "PgUp" << day(1901, 1, 1);
        QTest::newRow("week up in January 1901") << day(1901, 1, 5) << "Up" << day(1901, 1, 1);
        QTest::newRow("last day stays") << day(2099, 12, 31) << "Right Down PgDn" << day(2099, 12, 31);
        QTest::newRow("page down in December 2099") << day(2099, 12, 10) << "PgDn" << day(2099, 12, 31);
        QTest::newRow("week down in December 2099") << day(2099, 12, 28) << "Down" << day(2099, 12, 31);
    }

    void keysMoveTheSelectedDay() {
        QFETCH(Date, today);
        QFETCH(QString, sequence);
        QFETCH(Date, selected);
        // 15:00 in China on the row's day; it must be set before the view model is built.
        m_clock.set(today.addingSeconds(15 * 3600));
        CalendarViewModel vm;
        CalendarKeyboardNavigation keyboard(vm);

        press(keyboard, sequence);

        QCOMPARE(vm.selectedDate(), selected);
        QCOMPARE(vm.selectionRange(), std::nullopt);
        // The list is never asked for a month outside the calendar.
        if (const std::optional<ScrollRequest> request = vm.scrollRequest())
            QVERIFY(request->to() >= 0 && request->to() <= CalendarDateRange::maxIndex);
    }

    // While Shift is held the selected day stays put as the anchor and only the other end of the
    // range moves.
    void shiftExtendsARangeAsADragWould() {
        m_clock.set(day(2025, 3, 10).addingSeconds(3600));
        CalendarViewModel vm;
        CalendarKeyboardNavigation keyboard(vm);
        QSignalSpy ranges(&vm, &CalendarViewModel::selectionRangeChanged);

        press(keyboard, "+Right +Right +Right +Right");
        QCOMPARE(vm.selectedDate(), day(2025, 3, 10));
        QCOMPARE(vm.selectionRange(), (DateRange{day(2025, 3, 10), day(2025, 3, 14)}));
        // Both ends count: the 10th to the 14th is five days.
        QCOMPARE(vm.selectedDayCount(), 5);
        QCOMPARE(vm.rangeRole(day(2025, 3, 10)), RangeRole::start);
        QCOMPARE(vm.rangeRole(day(2025, 3, 12)), RangeRole::middle);
        QCOMPARE(vm.rangeRole(day(2025, 3, 14)), RangeRole::end);

        // Back past the anchor: the range shrinks to nothing, then grows on the other side.
        press(keyboard, "+Left +Left +Left +Left");
        // The fourth step brings the moving end from the 11th back onto the anchor. A range of
        // that single day is reported as no range, with a count of 0 rather than 1.
        QCOMPARE(vm.selectionRange(), std::nullopt);
        QCOMPARE(vm.selectedDayCount(), 0);
        press(keyboard, "+Up");
        QCOMPARE(vm.selectionRange(), (DateRange{day(2025, 3, 3), day(2025, 3, 10)}));
        QCOMPARE(vm.selectedDayCount(), 8);
        // Roles go by date order, not by which end is the anchor: the 10th was the start above and
        // is the end now.
        QCOMPARE(vm.rangeRole(day(2025, 3, 10)), RangeRole::end);
        QCOMPARE(vm.selectedDate(), day(2025, 3, 10));

        // Without Shift the range goes and the selected day moves from where it was.
        press(keyboard, "Right");
        QCOMPARE(vm.selectionRange(), std::nullopt);
        QCOMPARE(vm.selectedDate(), day(2025, 3, 11));
        // One announcement for each key: four growing, four shrinking (the last of them to no
        // range), one for the week up, and one when the plain Right clears the range.
        QCOMPARE(ranges.count(), 4 + 4 + 1 + 1);
    }

    void shiftContinuesARangeDraggedEitherWay() {
        CalendarViewModel vm;
        CalendarKeyboardNavigation keyboard(vm);

        // Dragged from the 14th back to the 10th: the 14th is the anchor, the 10th moves.
        vm.beginPress(day(2025, 3, 14));
        vm.suppressNextTap();
        // The range itself keeps no drag direction. The selected day, set by beginPress, is what
        // marks the 14th as the anchor.
        vm.updateSelectionRange(DateRange::between(day(2025, 3, 14), day(2025, 3, 10)));
        // Needed before the keys: while a press is held, handleKey refuses them.
        vm.endPress();
        press(keyboard, "+Left");
        // The end opposite the anchor moved, from the 10th to the 9th.
        QCOMPARE(vm.selectionRange(), (DateRange{day(2025, 3, 9), day(2025, 3, 14)}));
        QCOMPARE(vm.selectedDate(), day(2025, 3, 14));

        // Across the year by months: 30 December to 30 January.
        vm.select(day(2024, 12, 30));
        press(keyboard, "+PgDn");
        QCOMPARE(vm.selectionRange(), (DateRange{day(2024, 12, 30), day(2025, 1, 30)}));
        // Two days of December and thirty of January. The March range from before leaves no trace,
        // since the new selection is the anchor.
        QCOMPARE(vm.selectedDayCount(), 32);
    }

    void shiftStopsAtTheCalendarsEnds() {
        CalendarViewModel vm;
        CalendarKeyboardNavigation keyboard(vm);

        vm.select(day(1901, 1, 2));
        // The first step reaches 1 January 1901; the other three would go before it and leave the
        // range as it is.
        press(keyboard, "+Left +Left +Up +PgUp");
        QCOMPARE(vm.selectionRange(), (DateRange{day(1901, 1, 1), day(1901, 1, 2)}));
        QCOMPARE(vm.selectedDayCount(), 2);

        vm.select(day(2099, 12, 30));
        // A month on from 30 December 2099 is cut to the 31st, and the day after that stays there
        // too.
        press(keyboard, "+PgDn +Right");
        QCOMPARE(vm.selectionRange(), (DateRange{day(2099, 12, 30), day(2099, 12, 31)}));
    }

    // A scroll is asked for only when the row of the day that moved is not wholly in view, except
    // for month moves, which ask whenever the day moves.
    void theListFollowsTheDay() {
        m_clock.set(day(2025, 3, 20).addingSeconds(3600));
        CalendarViewModel vm;
        CalendarKeyboardNavigation keyboard(vm);
        Span shown = viewportFromTopOf(2025, 3);
        // The span is captured by reference, so assigning to shown later in the test acts like the
        // list having scrolled.
        keyboard.setViewport([&shown] { return std::optional<Span>(shown); });
        QSignalSpy requests(&vm, &CalendarViewModel::scrollRequestChanged);

        // March's rows all fit in the view: moving within it scrolls nothing.
        press(keyboard, "Right Down Up Left Down");
        // The days visited are the 21st, 28th, 21st, 20th and 27th.
        QCOMPARE(requests.count(), 0);

        // 31 March is in March's last row and April's first row is still seen; its second is
        // cut by the view's bottom edge.
        vm.select(day(2025, 3, 31));
        press(keyboard, "Right");
        QCOMPARE(requests.count(), 0);
        // From 1 April, a Tuesday in the first row (1st to 6th), to the 8th in the second row.
        press(keyboard, "Down");
        QCOMPARE(vm.scrollRequest(), ScrollRequest::scroll(monthIndex(2025, 4), ScrollStyle::animated));

        // The range's moving end is what is kept in view.
        shown = viewportFromTopOf(2025, 4);
        requests.clear();
        // The moving end goes from the 8th to 1 April, in the top row of the view.
        press(keyboard, "+Up");
        QCOMPARE(requests.count(), 0);
        // Now it reaches 25 March, above the view. The request names March, the moving end's
        // month, although the selected day is still in April.
        press(keyboard, "+Up");
        QCOMPARE(vm.selectionRange(), (DateRange{day(2025, 3, 25), day(2025, 4, 8)}));
        QCOMPARE(vm.selectedDate(), day(2025, 4, 8));
        QCOMPARE(vm.scrollRequest(), ScrollRequest::scroll(monthIndex(2025, 3), ScrollStyle::animated));

        // A month always centres its month, seen or not.
        requests.clear();
        press(keyboard, "PgUp");
        // The expected request equals the one already standing from the step before, so only this
        // count shows that a new one was made.
        QCOMPARE(requests.count(), 1);
        QCOMPARE(vm.scrollRequest(), ScrollRequest::scroll(monthIndex(2025, 3), ScrollStyle::animated));

        // Held at the calendar's end nothing moves, so nothing scrolls.
        vm.select(CalendarDateRange::maxDate());
        requests.clear();
        press(keyboard, "PgDn Right");
        QCOMPARE(requests.count(), 0);
    }

    // With no span to test a row against, the navigation compares the day's month with the view
    // model's centre month and scrolls only when they differ.
    void withoutAViewportTheCentreMonthCounts() {
        m_clock.set(day(2025, 3, 30).addingSeconds(3600));
        CalendarViewModel vm;
        CalendarKeyboardNavigation keyboard(vm);
        keyboard.setViewport([] { return std::optional<Span>(); }); // a list without a size yet
        QSignalSpy requests(&vm, &CalendarViewModel::scrollRequestChanged);

        // 31 March is still in the centre month; the next Right reaches 1 April and leaves it.
        press(keyboard, "Right");
        QCOMPARE(requests.count(), 0);
        press(keyboard, "Right");
        QCOMPARE(vm.scrollRequest(), ScrollRequest::scroll(monthIndex(2025, 4), ScrollStyle::animated));
    }

    // Ties rowSpan() to nearestDate(): if the two disagreed about the layout, the keyboard would
    // scroll for rows other than those the pointer hits. The days include both ends of the
    // calendar, a Monday and a Sunday.
    void rowSpansMatchTheDaysUnderThePointer() {
        // The day under the middle of a row's span, in the day's column, is the day itself.
        for (const Date d : {day(1901, 1, 1), day(2025, 3, 31), day(2025, 6, 1), day(2099, 12, 31)}) {
            const Span row = CalendarKeyboardNavigation::rowSpan(d);
            QCOMPARE(row.bottom - row.top, MonthLayoutIndex::rowBoxHeight);
            // weekday() counts Sunday as 1, so Monday gives (2 + 5) % 7 = 0 and Sunday (1 + 5) % 7
            // = 6.
            const int column = (d.weekday() + 5) % 7; // Monday first
            // Half a pitch past the column's left edge, well away from the neighbouring columns.
            const double x = MonthLayoutIndex::gridInsetX + (column + 0.5) * MonthLayoutIndex::columnPitch;
            QCOMPARE(MonthLayoutIndex::shared().nearestDate(x, (row.top + row.bottom) / 2), d);
        }
    }

    void homeGoesBackToToday() {
        m_clock.set(day(2025, 3, 20).addingSeconds(3600));
        CalendarViewModel vm;
        CalendarKeyboardNavigation keyboard(vm);
        const int pulses = vm.pulseToday();

        // Leaves both a different month and a range behind, so Home has to undo each of them.
        press(keyboard, "PgDn +Right Home");
        QCOMPARE(vm.selectedDate(), day(2025, 3, 20));
        QCOMPARE(vm.selectionRange(), std::nullopt);
        QCOMPARE(vm.pulseToday(), pulses + 1);
        QCOMPARE(vm.scrollRequest(), ScrollRequest::today(monthIndex(2025, 3), ScrollStyle::animated));
    }

    void enterOpensTheSystemCalendar() {
        CalendarViewModel vm;
        CalendarKeyboardNavigation keyboard(vm);
        // Without a callback the key is refused, so the caller can still use it.
        QVERIFY(!keyboard.handleKey(Qt::Key_Return, Qt::NoModifier)); // nothing to open with

        int opened = 0;
        keyboard.setOpenSystemCalendar([&opened] { ++opened; });
        QVERIFY(keyboard.handleKey(Qt::Key_Return, Qt::NoModifier));
        // Return and the keypad's Enter are different key codes in Qt; both must open, and the
        // keypad flag must not count as a modifier.
        QVERIFY(keyboard.handleKey(Qt::Key_Enter, Qt::KeypadModifier));
        QCOMPARE(opened, 2);
    }

    // Arrows and pages with Alt, Ctrl or Meta are refused, and so are Home and Enter with Shift,
    // although both are taken without it.
    void keysThatAreNotOursPassOn_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

        // The casts are needed because a value's type must match its column's exactly; a bare
        // Qt::Key or modifier enum would not.
        QTest::newRow("alt arrow") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("ctrl arrow") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("meta page") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(Qt::MetaModifier);
        QTest::newRow("shift home") << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("shift enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("end") << int(Qt::Key_End) << Qt::KeyboardModifiers();
        QTest::newRow("letter") << int(Qt::Key_A) << Qt::KeyboardModifiers();
    }

    void keysThatAreNotOursPassOn() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        CalendarViewModel vm;
        CalendarKeyboardNavigation keyboard(vm);
        keyboard.setOpenSystemCalendar([] { QFAIL("opened"); });
        // Read from the model instead of written out, since the clock holds whatever time an
        // earlier test set.
        const Date before = vm.selectedDate();
        QSignalSpy requests(&vm, &CalendarViewModel::scrollRequestChanged);

        QVERIFY(!keyboard.handleKey(key, modifiers));
        QCOMPARE(vm.selectedDate(), before);
        QCOMPARE(requests.count(), 0);
    }

    void keypadArrowsCountAsArrows() {
        CalendarViewModel vm;
        CalendarKeyboardNavigation keyboard(vm);
        const Date before = vm.selectedDate();
        // The keypad flag is dropped but Shift still counts, so this extends a range instead of
        // moving the day.
        QVERIFY(keyboard.handleKey(Qt::Key_Right, Qt::KeypadModifier | Qt::ShiftModifier));
        QCOMPARE(vm.selectionRange(), DateRange::between(before, before.addingDays(1)));
    }

    // A day pressed with the mouse is the anchor of a possible drag; a key that moved it meanwhile
    // would change that range's start.
    void theMouseHoldingADayKeepsTheKeysOut() {
        CalendarViewModel vm;
        CalendarKeyboardNavigation keyboard(vm);
        vm.beginPress(day(2025, 3, 12));
        QVERIFY(!keyboard.handleKey(Qt::Key_Right, Qt::NoModifier));
        QCOMPARE(vm.selectedDate(), day(2025, 3, 12));
        vm.endPress();
        QVERIFY(keyboard.handleKey(Qt::Key_Right, Qt::NoModifier));
        QCOMPARE(vm.selectedDate(), day(2025, 3, 13));
    }

    // The navigation is given a reference but must notice that the model has been destroyed, and
    // then refuse the key without touching it.
    void aModelThatIsGoneTakesNoKeys() {
        auto vm = std::make_unique<CalendarViewModel>();
        CalendarKeyboardNavigation keyboard(*vm);
        vm.reset();
        QVERIFY(!keyboard.handleKey(Qt::Key_Right, Qt::NoModifier));
    }
};

// No widgets are involved, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestCalendarKeyboardNavigation)
#include "TestCalendarKeyboardNavigation.moc"
