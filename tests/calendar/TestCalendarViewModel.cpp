/*
 * Checks CalendarViewModel without any view: what it selects, centres and asks the list to scroll
 * to, which signals it sends, and the texts it gives for the selected day. Today comes from a
 * manual clock, so dates and month indexes can be written out as constants. Tests of holiday texts
 * build their own CalendarDataService, fill it and hand it to the model. The bootstrap tests wait
 * on the event loop for a holiday refresh that ends after the call has returned.
 */
#include "ManualClock.h"
#include "calendar/CalendarViewModel.h"
#include "model/CalendarDataService.h"

#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

// 1 March 2025, 09:00 in China; month index 1490.
const Date morning = Date::from(2025, 3, 1).addingSeconds(9 * 3600);

} // namespace

// The clock lives as long as the test object, so a time set by one test would last into the next
// without init().
class TestCalendarViewModel : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{morning};

private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so every view model starts on 1 March
    // 2025 unless the test moves the clock first.
    void init() { m_clock.set(morning); }

    void startsOnToday() {
        CalendarViewModel vm;
        QCOMPARE(vm.selectedDate(), Date::from(2025, 3, 1));
        QCOMPARE(vm.centerMonthIndex(), 1490);
        QCOMPARE(vm.scrollRequest(), std::nullopt);
        QCOMPARE(vm.pulseToday(), 0);
    }

    // The valid indexes run from 0, January 1901, to 198 * 12 + 11 = 2387, December 2099.
    void monthOrdersAreClamped_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        QTest::newRow("before 1901") << -5 << 0;
        QTest::newRow("inside") << 1490 << 1490;
        QTest::newRow("after 2099") << 5000 << 2387;
    }
    void monthOrdersAreClamped() {
        QFETCH(int, index);
        QFETCH(int, expected);
        CalendarViewModel vm;
        // Scroll orders and the centre month are clamped separately, so both are tried with the
        // same index.
        vm.scrollToMonth(index, ScrollStyle::animated);
        QCOMPARE(vm.scrollRequest(), ScrollRequest::scroll(expected, ScrollStyle::animated));
        vm.setCenterMonthIndex(index);
        QCOMPARE(vm.centerMonthIndex(), expected);
    }

    // A date is turned into its month's index and clamped like an index: December 2026 is 125 * 12
    // + 11 = 1511, and 1899 becomes 0. A page order stays relative and carries only its step.
    void ordersByDateAndPage() {
        CalendarViewModel vm;
        vm.scrollToMonth(Date::from(2026, 12, 26), ScrollStyle::instant);
        QCOMPARE(vm.scrollRequest(), ScrollRequest::scroll(1511, ScrollStyle::instant));
        vm.scrollToMonth(Date::from(1899, 5, 1), ScrollStyle::instant);
        QCOMPARE(vm.scrollRequest(), ScrollRequest::scroll(0, ScrollStyle::instant));
        vm.pageMonth(-1);
        QCOMPARE(vm.scrollRequest(), ScrollRequest::page(-1));
        QVERIFY(vm.scrollRequest() != ScrollRequest::page(1));
        // Requests must differ by kind and by style even with the same month, or the comparisons
        // in these tests could pass for the wrong order.
        QVERIFY(ScrollRequest::scroll(3, ScrollStyle::instant) !=
                ScrollRequest::today(3, ScrollStyle::instant));
        QVERIFY(ScrollRequest::scroll(3, ScrollStyle::instant) !=
                ScrollRequest::scroll(3, ScrollStyle::animated));
    }

    // These setters signal on each assignment, not only on a change. Two equal page orders in a
    // row are two separate steps, and the second would be lost if equal values were dropped.
    void everyAssignmentIsAnnounced() {
        CalendarViewModel vm;
        QSignalSpy requests(&vm, &CalendarViewModel::scrollRequestChanged);
        QSignalSpy centre(&vm, &CalendarViewModel::centerMonthIndexChanged);
        QSignalSpy scrolling(&vm, &CalendarViewModel::isScrollingToTodayChanged);
        vm.pageMonth(1);
        vm.pageMonth(1);
        vm.setScrollRequest(std::nullopt);
        // 1490 is the centre already, yet it is announced too; 3000 is stored as 2387.
        vm.setCenterMonthIndex(1490);
        vm.setCenterMonthIndex(3000);
        vm.setScrollingToToday(false);
        QCOMPARE(requests.count(), 3);
        QCOMPARE(centre.count(), 2);
        QCOMPARE(scrolling.count(), 1);
        QCOMPARE(vm.centerMonthIndex(), 2387);
    }

    // Going to today gives a pulse and a scroll request even when today is selected already. The
    // selected day is announced only if it really changes, hence the count of 0 beside two pulses.
    void scrollToTodayAlwaysPulses() {
        CalendarViewModel vm;
        QSignalSpy selected(&vm, &CalendarViewModel::selectedDateChanged);
        QSignalSpy requests(&vm, &CalendarViewModel::scrollRequestChanged);
        vm.scrollToToday();
        vm.scrollToToday();
        QCOMPARE(vm.pulseToday(), 2);
        QCOMPARE(selected.count(), 0);
        QCOMPARE(requests.count(), 2);
        QCOMPARE(vm.scrollRequest(), ScrollRequest::today(1490, ScrollStyle::animated));

        vm.select(Date::from(2024, 7, 9));
        vm.updateSelectionRange(DateRange{Date::from(2024, 7, 9), Date::from(2024, 7, 12)});
        // From a day and range in 2024, one call brings back today, drops the range and adds the
        // third pulse.
        vm.scrollToToday();
        QCOMPARE(vm.selectedDate(), Date::from(2025, 3, 1));
        QCOMPARE(vm.selectionRange(), std::nullopt);
        QCOMPARE(vm.pulseToday(), 3);
    }

    // Hiding recentres and asks for an instant scroll each time, but pulses only if the selected
    // day has to move back to today.
    void hidingResetsToToday() {
        CalendarViewModel vm;
        vm.prepareForHide();
        QCOMPARE(vm.pulseToday(), 0);
        QCOMPARE(vm.scrollRequest(), ScrollRequest::scroll(1490, ScrollStyle::instant));

        vm.select(Date::from(2031, 1, 15));
        vm.updateSelectionRange(DateRange{Date::from(2031, 1, 15), Date::from(2031, 1, 17)});
        // January 2041, neither today's month nor the selected day's (1560), so the 1490 below can
        // only come from the reset.
        vm.setCenterMonthIndex(1680);
        vm.prepareForHide();
        QCOMPARE(vm.pulseToday(), 1);
        QCOMPARE(vm.selectedDate(), Date::from(2025, 3, 1));
        QCOMPARE(vm.selectionRange(), std::nullopt);
        QCOMPARE(vm.centerMonthIndex(), 1490);
        QCOMPARE(vm.scrollRequest(), ScrollRequest::scroll(1490, ScrollStyle::instant));
    }

    // The subtitle holds the lunar day, then the holiday's name, then the solar term, leaving out
    // what the day lacks. A holiday run shows its name on the first day only: 1 October has 国庆节, 2
    // October just the lunar day.
    void heroTexts_data() {
        QTest::addColumn<Date>("day");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("ganZhi");
        QTest::addColumn<QString>("zodiac");
        QTest::newRow("plain day: no separator") << Date::from(2026, 12, 26) << "2026-12-26 周六"
                                                 << "十一月十八"
                                                 << "丙午年"
                                                 << "属马";
        QTest::newRow("solar term") << Date::from(2025, 3, 5) << "2025-03-05 周三"
                                    << "二月初六 · 惊蛰"
                                    << "乙巳年"
                                    << "属蛇";
        QTest::newRow("holiday") << Date::from(2025, 10, 1) << "2025-10-01 周三"
                                 << "八月初十 · 国庆节"
                                 << "乙巳年"
                                 << "属蛇";
        QTest::newRow("holiday, then term") << Date::from(2025, 4, 4) << "2025-04-04 周五"
                                            << "三月初七 · 清明节 · 清明"
                                            << "乙巳年"
                                            << "属蛇";
        QTest::newRow("later day of a holiday run") << Date::from(2025, 10, 2) << "2025-10-02 周四"
                                                    << "八月十一"
                                                    << "乙巳年"
                                                    << "属蛇";
    }
    void heroTexts() {
        // Declared before the view model, which goes on reading from it, and so destroyed after
        // it.
        const auto service = CalendarDataService::create();
        service->applyHolidayBatch({
            {QStringLiteral("清明节"), QStringLiteral("2025-04-04"), true},
            {QStringLiteral("国庆节"), QStringLiteral("2025-10-01"), true},
            {QStringLiteral("国庆节"), QStringLiteral("2025-10-02"), true},
        });
        QFETCH(Date, day);
        CalendarViewModel vm(*service);
        vm.select(day);
        QTEST(vm.heroTitleText(), "title");
        QTEST(vm.heroSubtitleText(), "subtitle");
        // The list and the joined text are separate calls and must agree, also for a single item,
        // where no separator appears.
        QCOMPARE(vm.heroSubtitleItems().join(QStringLiteral(" · ")), vm.heroSubtitleText());
        QTEST(vm.heroGanZhiLabel(), "ganZhi");
        QTEST(vm.heroZodiacLabel(), "zodiac");
    }

    // The clock says 2025: a later year without days is "not yet", an earlier one never was.
    void heroHolidayNotice_data() {
        QTest::addColumn<Date>("day");
        QTest::addColumn<QString>("notice");
        QTest::newRow("this year, published") << Date::from(2025, 10, 1) << "";
        QTest::newRow("next year, a placeholder") << Date::from(2026, 1, 5) << "2026 年放假安排尚未公布";
        QTest::newRow("no document at all") << Date::from(2040, 1, 5) << "2040 年放假安排尚未公布";
        QTest::newRow("a past year without data") << Date::from(1995, 10, 1) << "";
    }
    void heroHolidayNotice() {
        QFETCH(Date, day);
        QFETCH(QString, notice);
        const auto service = CalendarDataService::create();
        // 2026 is offered with an empty list of days. That counts like having no document for the
        // year, so it gives the same notice as 2040.
        service->offerHolidayYears({{{2025, {{"国庆节", "2025-10-01", true}}}, HolidaySource::bundle},
                                    {{2026, {}}, HolidaySource::bundle}});
        CalendarViewModel vm(*service);
        vm.select(day);
        QCOMPARE(vm.heroHolidayNotice(), notice);
    }

    // A download that brings the year takes the line away.
    void heroHolidayNoticeGoesWithTheDays() {
        const auto service = CalendarDataService::create();
        CalendarViewModel vm(*service);
        vm.select(Date::from(2026, 1, 5));
        QCOMPARE(vm.heroHolidayNotice(), QStringLiteral("2026 年放假安排尚未公布"));
        // Offered after the model has already given its notice, and without selecting the day
        // again, so the text must follow the service's present data.
        service->offerHolidayYears({{{2026, {{"元旦", "2026-01-01", true}}}, HolidaySource::download}});
        QCOMPARE(vm.heroHolidayNotice(), QString());
    }

    void todayMovesAtChinaMidnight() {
        // 23:59:59 in China on the last day of the year; the two seconds added below lead to
        // 00:00:01 on 1 January 2026.
        m_clock.set(Date::from(2025, 12, 31).addingSeconds(86400 - 1));
        CalendarViewModel vm;
        QCOMPARE(vm.selectedDate(), Date::from(2025, 12, 31));
        QCOMPARE(vm.centerMonthIndex(), 1499);

        m_clock.advance(2);
        // The clock passing midnight is followed here by an explicit call, which looks up today
        // afresh and moves the month from 1499 to 1500.
        vm.scrollToToday();
        QCOMPARE(vm.selectedDate(), Date::from(2026, 1, 1));
        QCOMPARE(vm.scrollRequest(), ScrollRequest::today(1500, ScrollStyle::animated));
        // Yesterday was selected, so hiding now must not pulse again, but it recentres.
        vm.setCenterMonthIndex(1400);
        vm.prepareForHide();
        QCOMPARE(vm.pulseToday(), 1);
        QCOMPARE(vm.centerMonthIndex(), 1500);
    }

    // The selection, centre and scroll are reset before the call returns, while the holiday
    // refresh ends later and raises the revision by one. The completion is optional.
    void bootstrapForDisplay() {
        CalendarViewModel vm;
        QSignalSpy pulses(&vm, &CalendarViewModel::pulseTodayChanged);
        bool finished = false;
        vm.bootstrapForDisplay([&] { finished = true; });
        QCOMPARE(pulses.count(), 0); // today was selected already
        QCOMPARE(vm.scrollRequest(), ScrollRequest::scroll(1490, ScrollStyle::instant));
        // Waiting here ends the first refresh before the second begins, so the revisions 1 and 2
        // can be told apart.
        QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
        QCOMPARE(vm.monthBlocks().holidayDataRevision(), 1);

        vm.select(Date::from(2025, 3, 9));
        vm.updateSelectionRange(DateRange{Date::from(2025, 3, 9), Date::from(2025, 3, 11)});
        vm.setCenterMonthIndex(1000);
        vm.bootstrapForDisplay();
        // This time another day was selected, so the same call does pulse.
        QCOMPARE(vm.pulseToday(), 1);
        QCOMPARE(vm.selectedDate(), Date::from(2025, 3, 1));
        QCOMPARE(vm.selectionRange(), std::nullopt);
        QCOMPARE(vm.centerMonthIndex(), 1490);
        QTRY_COMPARE_WITH_TIMEOUT(vm.monthBlocks().holidayDataRevision(), 2, 20000);
    }

    void bootstrapCompletionFindsTheModelGone() {
        // Outside the inner block because the completion writes to it after the view model is
        // gone.
        bool finished = false;
        {
            CalendarViewModel vm;
            vm.monthBlocks().ensure(1490); // so that an arriving refresh would rebuild something
            // The model ends with this block, before the test runs the event loop again, so a
            // refresh arriving later must not touch it.
            vm.bootstrapForDisplay([&] { finished = true; });
        }
        // The caller still hears that the holiday refresh is over.
        QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
    }
};

// The QTRY waits need an event loop, which a QCoreApplication provides without a display.
QTEST_GUILESS_MAIN(TestCalendarViewModel)
#include "TestCalendarViewModel.moc"
