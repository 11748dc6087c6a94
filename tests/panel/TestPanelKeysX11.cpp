// The panel on a real X server (a private Xvfb, no window manager) driven by the keyboard alone,
// through the XTEST extension (xdotool): the arrows carry the selection across a month's end
// and the list follows with its spring, Shift extends a range, Page Down pages, Home comes back.
// Screenshots of what it showed are kept when TEMBREL_PICTURES names a folder.
#include "ManualClock.h"
#include "Pixels.h"
#include "VirtualDisplayTest.h"
#include "calendar/CalendarViewModel.h"
#include "design/LatinFont.h"
#include "model/MonthLayoutIndex.h"
#include "panel/CalendarPanel.h"
#include "panel/PanelController.h"
#include "panel/views/CalendarPanelView.h"
#include "panel/views/HeaderView.h"
#include "panel/views/InterruptibleScrollView.h"
#include "panel/views/MonthListView.h"
#include "panel/views/RangeReadout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace tembrel;

using test::xdotool;

namespace {

PanelController& controller() {
    return PanelController::shared();
}

CalendarPanel& panel() {
    return *controller().panel();
}

InterruptibleScrollView& scrollView() {
    return *panel().view()->monthList()->scrollView();
}

Date day(int month, int dayOfMonth) {
    return Date::from(2025, month, dayOfMonth);
}

// The offset that centres a month of 2025, where the list comes to rest for it.
double centredOn(int month) {
    const MonthLayoutIndex& layout = MonthLayoutIndex::shared();
    const double h = scrollView().viewportHeight();
    return layout.clampOffsetY(layout.centerOffsetY(MonthLayoutIndex::index(2025, month), h), h);
}

bool keys(const QStringList& names) {
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} +
                   names);
}

} // namespace

class TestPanelKeysX11 : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{day(3, 28).addingSeconds(10 * 3600)};
    CalendarViewModel m_vm;

    void keepScreenshot(const QString& name) {
        QTest::qWait(400); // faces and the disc finish their fades
        test::keepPicture(panel().screen()->grabWindow(panel().winId()).toImage(), name);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(LatinFont::registerBundledFace());
        controller().attach([] { return QRect(); }, &m_vm);
        controller().show(QRectF(600, 0, 22, 22));
        QTRY_VERIFY_WITH_TIMEOUT(controller().isVisible() && !panel().layer().isAnimating(), 5000);
        QTRY_COMPARE(QGuiApplication::focusWindow(), panel().windowHandle());
        QTRY_COMPARE(scrollView().offsetY(), centredOn(3));
        keepScreenshot("x11-keys-today");
    }

    void theArrowsCrossTheMonthAndTheListFollows() {
        // March's last row is in view: the list stays.
        QVERIFY(keys({QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right")}));
        QTRY_COMPARE(m_vm.selectedDate(), day(3, 31));
        QTest::qWait(300);
        QCOMPARE(scrollView().offsetY(), centredOn(3));

        // April's first row is not: the spring brings April in.
        QVERIFY(keys({QStringLiteral("Right")}));
        QTRY_COMPARE(m_vm.selectedDate(), day(4, 1));
        QTRY_COMPARE_WITH_TIMEOUT(scrollView().offsetY(), centredOn(4), 3000);
        QTRY_COMPARE(m_vm.centerMonthIndex(), MonthLayoutIndex::index(2025, 4));
        keepScreenshot("x11-keys-april-first");

        QVERIFY(keys({QStringLiteral("Down"), QStringLiteral("Down")}));
        QTRY_COMPARE(m_vm.selectedDate(), day(4, 15));
        QCOMPARE(scrollView().offsetY(), centredOn(4));
    }

    void shiftExtendsARangeAndTheHeaderCountsIt() {
        QVERIFY(keys({QStringLiteral("shift+Down"), QStringLiteral("shift+Right")}));
        QTRY_COMPARE(m_vm.selectedDayCount(), 9);
        QCOMPARE(m_vm.selectedDate(), day(4, 15));
        QCOMPARE(panel().view()->header()->readout()->text(), QStringLiteral("已选择 9 天"));
        keepScreenshot("x11-keys-range");
    }

    void pageDownPagesAndHomeComesBack() {
        QVERIFY(keys({QStringLiteral("Next")}));
        QTRY_COMPARE(m_vm.selectedDate(), day(5, 15));
        QVERIFY(!m_vm.selectionRange());
        QTRY_COMPARE_WITH_TIMEOUT(scrollView().offsetY(), centredOn(5), 3000);
        keepScreenshot("x11-keys-may");

        QVERIFY(keys({QStringLiteral("Home")}));
        QTRY_COMPARE(m_vm.selectedDate(), day(3, 28));
        QTRY_COMPARE_WITH_TIMEOUT(scrollView().offsetY(), centredOn(3), 3000);
        QTRY_VERIFY(!m_vm.isScrollingToToday());
        keepScreenshot("x11-keys-home");

        QVERIFY(keys({QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(!controller().isVisible(), 3000);
    }
};

int main(int argc, char** argv) {
    return test::runOnVirtualDisplay<TestPanelKeysX11>(argc, argv, "the panel's keyboard");
}

#include "TestPanelKeysX11.moc"
