/*
 * Drives the panel with synthetic key clicks sent to its window and reads the result from the view
 * model, the selection and the controller. A press goes to the panel's window handle, so the panel
 * must be shown, at rest and focused first. The single scenario is one chain: each step starts
 * from the selection the step before it left. The clock stands at 20 March 2025, 9:00, which fixes
 * the date that Home returns to.
 */
#include "ManualClock.h"
#include "calendar/CalendarKeyboardNavigation.h"
#include "calendar/CalendarViewModel.h"
#include "panel/CalendarPanel.h"
#include "panel/PanelController.h"
#include "panel/views/CalendarPanelView.h"
#include "preferences/AppSettings.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

using namespace tembrel;

namespace {

PanelController& controller() {
    return PanelController::shared();
}

CalendarPanel& panel() {
    return *controller().panel();
}

Date march(int day) {
    return Date::from(2025, 3, day);
}

} // namespace

// The panel's own keys and the navigation keys of its views, as the window receives them.
class TestPanelKeys : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{march(20).addingSeconds(9 * 3600)};
    // Declared after m_clock, so the clock is constructed before the view model and destroyed
    // after it.
    CalendarViewModel m_vm;

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(panel().windowHandle(), Qt::Key(key), modifiers);
    }

    void showPanel() {
        controller().show(QRectF(300, 0, 22, 22));
        QTRY_VERIFY_WITH_TIMEOUT(!panel().layer().isAnimating(), 3000);
        QTRY_COMPARE(QGuiApplication::focusWindow(), panel().windowHandle());
    }

private Q_SLOTS:
    void initTestCase() {
        CalendarPanel::setBackdropForTesting(BackdropSupport::translucent);
        AppSettings::shared().setIsPinned(false);
        controller().attach([] { return QRect(); }, &m_vm);
    }

    void cleanup() {
        controller().hide();
        // Closing is animated, so the panel stays visible for a while after hide().
        QTRY_VERIFY_WITH_TIMEOUT(!controller().isVisible(), 3000);
    }

    void theViewsNavigationTakesTheKeysThePanelLeaves() {
        showPanel();
        CalendarKeyboardNavigation* keyboard = panel().view()->keyboard();
        int opened = 0;
        keyboard->setOpenSystemCalendar([&opened] { ++opened; });

        press(Qt::Key_Right);
        press(Qt::Key_Down);
        // From the 20th, Right gives the 21st and Down adds a week: the 28th.
        QCOMPARE(m_vm.selectedDate(), march(28));
        press(Qt::Key_Right, Qt::ShiftModifier);
        press(Qt::Key_Right, Qt::ShiftModifier);
        press(Qt::Key_Right, Qt::ShiftModifier);
        press(Qt::Key_Right, Qt::ShiftModifier);
        // Four steps from the 28th pass the month's end: 29, 30, 31 March and 1 April, five days
        // with both ends counted.
        QCOMPARE(m_vm.selectionRange(), DateRange::between(march(28), Date::from(2025, 4, 1)));
        QCOMPARE(m_vm.selectedDayCount(), 5);
        press(Qt::Key_Right, Qt::ControlModifier); // the Command key's shortcuts are not ours
        QCOMPARE(m_vm.selectedDayCount(), 5);
        press(Qt::Key_Return);
        QCOMPARE(opened, 1);

        // Escape keeps its steps: the range first, then the panel.
        press(Qt::Key_Escape);
        QVERIFY(!m_vm.selectionRange());
        QVERIFY(controller().isVisible());
        press(Qt::Key_Home);
        QCOMPARE(m_vm.selectedDate(), march(20));
        // No range is left to clear, so this Escape closes the panel.
        press(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!controller().isVisible(), 3000);
    }
};

QTEST_MAIN(TestPanelKeys)
#include "TestPanelKeys.moc"
