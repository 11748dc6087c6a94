// The month list on a real X server (a private Xvfb, no window manager), driven by real input
// through the XTEST extension (xdotool): the mouse wheel glides instead of jumping, a click
// selects the day under the pointer, and the back-to-today spring can be stopped by the wheel.
// Screenshots of what it showed are kept when TEMBREL_PICTURES names a folder.
#include "Pixels.h"
#include "VirtualDisplayTest.h"
#include "calendar/CalendarViewModel.h"
#include "calendar/DragSelectionModel.h"
#include "calendar/MonthScrollCoordinator.h"
#include "design/Constants.h"
#include "design/LatinFont.h"
#include "model/MonthLayoutIndex.h"
#include "panel/views/InterruptibleScrollView.h"
#include "panel/views/MonthListView.h"
#include "panel/views/WeekdayHeaderView.h"

#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using namespace tembrel;

using test::mouseMoveTo;
using test::xdotool;

class TestMonthListX11 : public QObject {
    Q_OBJECT

    CalendarViewModel vm;
    DragSelectionModel dragSelection;
    QWidget window;
    MonthListView* list = nullptr;

    InterruptibleScrollView& scrollView() const { return *list->scrollView(); }
    QPoint listPoint(QPoint local) const { return scrollView().viewport()->mapToGlobal(local); }

    void keepScreenshot(const QString& name) const {
        test::keepPicture(window.screen()->grabWindow(window.winId()).toImage(), name);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(LatinFont::registerBundledFace());
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(new WeekdayHeaderView);
        list = new MonthListView(vm, dragSelection);
        list->setFixedHeight(int(Constants::scrollViewportHeight));
        layout->addWidget(list);
        window.setFixedWidth(int(Constants::panelWidth));
        window.setPalette(QPalette(Constants::Tone::card.light));
        window.setAutoFillBackground(true);
        window.move(40, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const double centred = MonthLayoutIndex::shared().clampOffsetY(
            MonthLayoutIndex::shared().centerOffsetY(MonthLayoutIndex::todayIndex(),
                                                     scrollView().viewportHeight()),
            scrollView().viewportHeight());
        QTRY_COMPARE(scrollView().offsetY(), centred);
        QTest::qWait(200);
        keepScreenshot("x11-list-today");
    }

    void wheelGlides() {
        QVERIFY(xdotool(mouseMoveTo(listPoint({160, 200}))));
        const double start = scrollView().offsetY();
        std::vector<double> seen;
        const auto recording = connect(&scrollView(), &InterruptibleScrollView::boundsChanged, this,
                                       [&] { seen.push_back(scrollView().offsetY()); });
        QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("5")}));
        QTRY_VERIFY(scrollView().offsetY() > start);
        QTRY_VERIFY(!scrollView().isEasingWheel());
        disconnect(recording);
        QCOMPARE(scrollView().offsetY(), start + InterruptibleScrollView::wheelNotchDistance);
        QVERIFY2(seen.size() >= 3, qPrintable(QString::number(seen.size()))); // steps, not one jump

        // Through the years: a burst of notches (they arrive together, the event loop waits for
        // xdotool), and the list rests with its grids.
        const double beforeBurst = scrollView().offsetY();
        QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("60"),
                         QStringLiteral("--delay"), QStringLiteral("15"), QStringLiteral("5")}));
        QTRY_COMPARE_WITH_TIMEOUT(scrollView().offsetY(),
                                  beforeBurst + 60 * InterruptibleScrollView::wheelNotchDistance, 5000);
        QTRY_COMPARE(vm.centerMonthIndex(), *list->coordinator().viewportCenterIndex());
        QVERIFY(vm.centerMonthIndex() >= MonthLayoutIndex::todayIndex() + 20);
        QTest::qWait(100);
        keepScreenshot("x11-list-after-wheel");
    }

    void clickSelectsTheDayUnderThePointer() {
        // The middle of the first day cell of the centre month's second week row.
        const int centre = *list->coordinator().viewportCenterIndex();
        const double top = MonthLayoutIndex::shared().topY(centre) - scrollView().offsetY();
        const QPoint cell(int(Constants::contentPaddingH + Constants::columnPitch / 2),
                          int(top + MonthLayoutIndex::titleHeight + MonthLayoutIndex::rowHeight * 1.5));
        const std::optional<Date> day =
            MonthLayoutIndex::shared().nearestDate(cell.x(), cell.y() + scrollView().offsetY());
        QVERIFY(day);
        QVERIFY(xdotool(mouseMoveTo(listPoint(cell)) << QStringLiteral("click") << QStringLiteral("1")));
        QTRY_COMPARE(vm.selectedDate(), *day);
        QTest::qWait(400); // the disc fades in
        keepScreenshot("x11-list-clicked");
    }

    void wheelStopsTheSpringBackToToday() {
        vm.scrollToToday();
        QTRY_VERIFY(vm.isScrollingToToday());
        QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("4")}));
        QTRY_VERIFY(!vm.isScrollingToToday());
        QVERIFY(!list->coordinator().scrollDriver());
        QVERIFY(vm.centerMonthIndex() > MonthLayoutIndex::todayIndex() + 2); // stopped on the way
        vm.scrollToToday();
        QTRY_VERIFY(vm.isScrollingToToday());
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isScrollingToToday(), 3000);
        QCOMPARE(vm.centerMonthIndex(), MonthLayoutIndex::todayIndex());
        QTest::qWait(400);
        keepScreenshot("x11-list-back-to-today");
    }
};

int main(int argc, char** argv) {
    return test::runOnVirtualDisplay<TestMonthListX11>(argc, argv, "the month list");
}

#include "TestMonthListX11.moc"
