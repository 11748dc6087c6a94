/*
 * Puts a header on a real view model and tests the traffic both ways: ranges and scrolling set in
 * the model show in the header's parts, and clicks on the keys come back as scroll requests or a
 * new selection. Fixed geometry is checked in points, and pictures in the light and dark schemes
 * are searched for the expected colours. The clock stands at 12 March 2025, the day the today key
 * must select.
 */
#include "ManualClock.h"
#include "Pixels.h"
#include "calendar/CalendarViewModel.h"
#include "design/Constants.h"
#include "panel/views/HeaderView.h"
#include "panel/views/MonthKey.h"
#include "panel/views/NavigationKeyGroup.h"
#include "panel/views/PanelTitleBarView.h"
#include "panel/views/PinButton.h"
#include "panel/views/RangeReadout.h"
#include "panel/views/TodayKey.h"
#include "panel/views/WeekdayHeaderView.h"
#include "preferences/AppSettings.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

Date march(int day) {
    return Date::from(2025, 3, day);
}

// The background follows the theme set at the moment of the call, so the theme has to be set
// before.
QImage picture(HeaderView& header) {
    return test::grabbedOver(
        header, Constants::Tone::card.color(AppSettings::shared().themeMode().resolvedColorScheme()));
}

} // namespace

class TestHeaderView : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2025, 3, 12).addingSeconds(9 * 3600)};

private Q_SLOTS:
    // Settings outlive each test, and the drawing test ends in the dark scheme.
    void init() {
        AppSettings::shared().setIsPinned(false);
        AppSettings::shared().setThemeMode(AppThemeMode::light);
    }

    void rowsOfTheHeader() {
        // The model is declared first so that it outlives the header built on it.
        CalendarViewModel vm;
        HeaderView header(vm);
        header.resize(header.sizeHint());
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        QCOMPARE(header.height(), 102);
        QCOMPARE(header.titleBar()->geometry(), QRect(0, 0, 320, 24));
        // The pin's 32-point cap ends at the right padding; the key group sits 6 points before it.
        const QRect cap = header.pinButton()->capRect().toRect().translated(header.pinButton()->pos());
        QCOMPARE(cap, QRect(275, 24, 32, 32));
        QCOMPARE(header.keyGroup()->geometry(), QRect(275 - 6 - 94, 24, 94, 32));
        // Seven columns of 42 points make 294, and 13 + 294 = 307 is also where the pin's cap
        // ends, 275 + 32.
        QCOMPARE(header.weekdayRow()->geometry(), QRect(13, 66, 294, 28));
    }

    void readoutFollowsTheRange() {
        CalendarViewModel vm;
        HeaderView header(vm);
        QVERIFY(!header.readout()->isShown());
        vm.beginPress(march(10));
        // Both ends count: 14 - 10 + 1 = 5 days.
        vm.updateSelectionRange(DateRange{march(10), march(14)});
        QCOMPARE(header.readout()->text(), QStringLiteral("已选择 5 天"));
        vm.clearSelectionRange();
        QVERIFY(!header.readout()->isShown());
    }

    void keysDriveTheModel() {
        CalendarViewModel vm;
        HeaderView header(vm);
        QTest::mouseClick(header.keyGroup()->nextKey(), Qt::LeftButton);
        QCOMPARE(vm.scrollRequest(), ScrollRequest::page(1));
        QTest::mouseClick(header.keyGroup()->previousKey(), Qt::LeftButton);
        QCOMPARE(vm.scrollRequest(), ScrollRequest::page(-1));
        // Moves off today first, so the click has something to change.
        vm.select(march(1));
        QTest::mouseClick(header.keyGroup()->todayKey(), Qt::LeftButton);
        QCOMPARE(vm.selectedDate(), march(12));
        vm.setScrollingToToday(true);
        QTRY_COMPARE(header.keyGroup()->todayKey()->dotOpacity(), TodayKey::scrollingDotOpacity);
        vm.setScrollingToToday(false);
        QTRY_COMPARE(header.keyGroup()->todayKey()->dotOpacity(), 1.0);

        // The pin key only asks: pinning is the panel's.
        QSignalSpy pinRequests(&header, &HeaderView::pinToggleRequested);
        QTest::mouseClick(header.pinButton(), Qt::LeftButton, {},
                          header.pinButton()->capRect().center().toPoint());
        QCOMPARE(pinRequests.count(), 1);
        QVERIFY(!AppSettings::shared().isPinned());
    }

    void drawsInBothSchemes() {
        CalendarViewModel vm;
        vm.beginPress(march(10));
        vm.updateSelectionRange(DateRange{march(10), march(16)});
        for (const AppThemeMode mode :
             {AppThemeMode(AppThemeMode::light), AppThemeMode(AppThemeMode::dark)}) {
            AppSettings::shared().setThemeMode(mode);
            HeaderView header(vm);
            header.resize(header.sizeHint());
            header.show();
            QVERIFY(QTest::qWaitForWindowExposed(&header));
            // Until the fade has finished, the text may be too faint to match the ink colour.
            QTRY_COMPARE(header.readout()->opacity(), 1.0);
            const QImage image = picture(header);
            const ColorScheme scheme = mode.resolvedColorScheme();
            test::keepPicture(image, scheme == ColorScheme::dark ? "header-dark" : "header-light");
            namespace Tone = Constants::Tone;
            // The read-out in ink, the weekend names in the rest-day colour, the chevrons muted.
            QVERIFY(test::countPixels(image, QRectF(13, 24, 80, 32), Tone::ink.color(scheme), 30) > 20);
            // Saturday and Sunday are the last two of seven 42-point columns, so the area starts
            // at 13 + 5 * 42 = 223 and is 84 wide.
            QVERIFY(test::countPixels(image, QRectF(13 + 5 * 42, 66, 84, 28), Tone::restDay.color(scheme),
                                      30) > 20);
            QVERIFY(test::countPixels(image, QRectF(177, 24, 28, 32), Tone::muted.color(scheme), 30) > 5);
            // The today key's dot in the middle of its disc.
            QVERIFY(test::near(image.pixelColor(QPoint(175 + 33 + 14, 24 + 16) * 2), Tone::ink.color(scheme),
                               40));
        }
    }
};

// The pixel position above is doubled by hand, so these tests start through the runner for the
// panel's pixel ratio instead of the usual test main.
int main(int argc, char** argv) {
    return test::runAtPanelPixelRatio<TestHeaderView>(argc, argv);
}
#include "TestHeaderView.moc"
