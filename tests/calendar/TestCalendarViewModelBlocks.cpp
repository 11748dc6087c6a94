/*
 * Checks how CalendarViewModel builds, announces, keeps and drops month blocks. A request enters
 * an index in pendingBuilds(), and its result is taken in only when the event loop runs: it is
 * then stored and announced, gives way to a block already cached, or is dropped for lying outside
 * the retention window. Tests that depend on that window fix it with settleRetention, attach
 * signal spies, act, and let waitForBuilds turn the loop before comparing. The later tests cover
 * holiday reloads, the start-up sequence and a model destroyed with work outstanding.
 */
#include "LogCapture.h"
#include "ManualClock.h"
#include "calendar/CalendarViewModel.h"
#include "model/CalendarDataService.h"

#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

// 1 March 2025, 09:00 in China; month index 1490.
const Date morning = Date::from(2025, 3, 1).addingSeconds(9 * 3600);

// Takes the month index from the first argument of each recorded emission, in emission order, so a
// comparison covers order and repeats too.
QList<int> indexes(const QSignalSpy& spy) {
    QList<int> list;
    for (const QList<QVariant>& arguments : spy)
        list.append(arguments.at(0).toInt());
    return list;
}

// Both ends are included: span(1480, 1500) has 21 entries.
QList<int> span(int from, int to) {
    QList<int> list;
    for (int i = from; i <= to; ++i)
        list.append(i);
    return list;
}

// Runs the event loop until no request is outstanding. An empty set means the results have come
// back, not that they were cached: a dropped one leaves the set as well.
void waitForBuilds(const CalendarViewModel& vm) {
    QTRY_VERIFY_WITH_TIMEOUT(vm.pendingBuilds().empty(), 20000);
}

// Settles the list so that the retention window is exactly `retention`.
void settleRetention(CalendarViewModel& vm, IndexRange retention) {
    // A settled window is the data range widened by 6 months on each side, so the range is
    // narrowed by 6 first: {1484, 1498} gives centre 1491 and range 1490...1492. The upper bound
    // must be at least 12 above the lower, or the range comes out reversed.
    vm.updateDataWindow((retention.lower + retention.upper) / 2, {retention.lower + 6, retention.upper - 6},
                        true);
    QCOMPARE(vm.retentionRange(), retention);
}

} // namespace

// The clock member stays at `morning`, which makes today 1 March 2025 and the opening centre (2025
// - 1901) * 12 + 2 = 1490.
class TestCalendarViewModelBlocks : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{morning};

private Q_SLOTS:
    void requestsAreClampedAndNotRepeated() {
        CalendarViewModel vm;
        // Opens retention to all months from January 1901 to December 2099. With the opening
        // window 1480...1500, both results would be dropped on arrival.
        settleRetention(vm, {0, 2387});
        QSignalSpy ready(&vm, &CalendarViewModel::monthBlockReady);
        vm.requestMonthBlock(-5);
        vm.requestMonthBlock(0);
        vm.requestMonthBlock(5000);
        vm.requestMonthBlock(2387);
        // -5 is clamped to 0 and 5000 to 2387, so four calls leave two pending months.
        QCOMPARE(vm.pendingBuilds(), (std::set<int>{0, 2387}));
        QVERIFY(!vm.cachedMonthBlock(0));
        waitForBuilds(vm);
        QCOMPARE(indexes(ready), (QList<int>{0, 2387}));
        QCOMPARE(vm.cachedMonthBlock(-5)->year, 1901);
        QCOMPARE(vm.cachedMonthBlock(9999)->month, 12);

        // The month is cached by now, so this queues nothing and the signal count stays at 2.
        vm.requestMonthBlock(0);
        QVERIFY(vm.pendingBuilds().empty());
        waitForBuilds(vm);
        QCOMPARE(ready.count(), 2);
    }

    void backgroundResultYieldsToASynchronousBuild() {
        CalendarViewModel vm;
        QSignalSpy ready(&vm, &CalendarViewModel::monthBlockReady);
        vm.requestMonthBlock(1490);
        // Builds and announces the month before returning. The queued result later finds the block
        // in place and is discarded without a second signal.
        const MonthBlock built = vm.ensureMonthBlock(1490);
        QCOMPARE(indexes(ready), (QList<int>{1490}));
        QCOMPARE(vm.pendingBuilds(), (std::set<int>{1490})); // ensure ignores the pending build
        waitForBuilds(vm);
        QCOMPARE(indexes(ready), (QList<int>{1490}));
        QCOMPARE(vm.cachedMonthBlock(1490), built);
        QCOMPARE(built.year, 2025);
        QCOMPARE(built.month, 3);
        // Weeks start on Monday, so a Saturday start puts 5 blanks before the 31 days: 36 cells
        // need 6 rows.
        QCOMPARE(int(built.weeks.size()), 6);

        QCOMPARE(vm.ensureMonthBlock(1490), built);
        QCOMPARE(ready.count(), 1);
    }

    void lateResultOutsideRetentionIsDropped() {
        test::LogCapture log;
        CalendarViewModel vm;
        settleRetention(vm, {1490, 1530});
        QSignalSpy ready(&vm, &CalendarViewModel::monthBlockReady);
        // A request is not refused for lying outside the window; 1480 is queued and judged only
        // when its result comes back.
        vm.requestMonthBlock(1480);
        waitForBuilds(vm);
        QVERIFY(!vm.cachedMonthBlock(1480));
        QCOMPARE(ready.count(), 0);
        QCOMPARE(log.lines(), QStringList{QStringLiteral(
                                  "[tembrel] 丢弃月块构建结果 1480：已不在保留窗口 1490...1530 内")});

        // Asked for again once the viewport comes back, the month is built anew.
        settleRetention(vm, {1470, 1500});
        vm.requestMonthBlock(1480);
        waitForBuilds(vm);
        QCOMPARE(indexes(ready), (QList<int>{1480}));
    }

    void retentionIsJudgedWhenTheResultArrives() {
        test::LogCapture log;
        CalendarViewModel vm;
        vm.requestMonthBlock(1500); // inside the initial 1480...1500
        // The window moves before the event loop has run, so the month was wanted when requested
        // but no longer is on arrival.
        settleRetention(vm, {1600, 1620});
        waitForBuilds(vm);
        QVERIFY(!vm.cachedMonthBlock(1500));
        QCOMPARE(log.count(QStringLiteral("[tembrel] 丢弃月块构建结果 1500：已不在保留窗口 1600...1620 内")),
                 1);
    }

    void prewarmBuildsAroundTheCentreInOrder() {
        CalendarViewModel vm;
        // Already cached, so prewarming skips it and announces 20 of the 21 months within 10 of
        // the centre.
        vm.ensureMonthBlock(1485);
        QSignalSpy ready(&vm, &CalendarViewModel::monthBlockReady);
        int cachedWhenAnnounced = 0;
        // A listener may read the block from inside the signal, so each one has to be stored
        // before it is announced.
        connect(&vm, &CalendarViewModel::monthBlockReady, &vm,
                [&](int i) { cachedWhenAnnounced += vm.cachedMonthBlock(i) ? 1 : 0; });
        vm.prewarmMonthBlocks();
        QList<int> expected = span(1480, 1500);
        expected.removeOne(1485);
        QCOMPARE(indexes(ready), expected);
        QCOMPARE(cachedWhenAnnounced, expected.size());

        vm.setCenterMonthIndex(2385);
        ready.clear();
        vm.prewarmMonthBlocks(3);
        // Radius 3 around 2385 would reach 2388; clamping to the last month leaves 6.
        QCOMPARE(indexes(ready), span(2382, 2387));
    }

    void evictionThresholds() {
        CalendarViewModel vm;
        for (int i = 1470; i < 1482; ++i)
            vm.ensureMonthBlock(i);
        QSignalSpy evicted(&vm, &CalendarViewModel::monthBlockEvicted);
        vm.evictMonthBlocks({1490, 1510}); // 12 cached, 21 wanted: not worth a look
        QCOMPARE(evicted.count(), 0);
        QVERIFY(vm.cachedMonthBlock(1470));

        for (int i = 1482; i < 1500; ++i)
            vm.ensureMonthBlock(i);
        // Now 30 months are cached against 21 wanted, so the 20 outside the range go and
        // 1490...1499 stay.
        vm.evictMonthBlocks({1490, 1510});
        QList<int> gone = indexes(evicted);
        std::sort(gone.begin(), gone.end());
        QCOMPARE(gone, span(1470, 1489));
        QVERIFY(!vm.cachedMonthBlock(1489));
        QVERIFY(vm.cachedMonthBlock(1490));
        QVERIFY(vm.cachedMonthBlock(1499));
    }

    void holidayReloadWithAnEmptyCache() {
        CalendarViewModel vm;
        QSignalSpy revision(&vm, &CalendarViewModel::holidayDataRevisionChanged);
        QSignalSpy ready(&vm, &CalendarViewModel::monthBlockReady);
        // With nothing cached there is nothing to rebuild, yet the revision still rises and is
        // announced.
        vm.reloadMonthBlocksAfterHolidayData();
        QCOMPARE(vm.holidayDataRevision(), 1);
        QCOMPARE(revision.count(), 1);
        // A build queued now comes back after anything the reload might have queued.
        vm.requestMonthBlock(1490);
        waitForBuilds(vm);
        QCOMPARE(indexes(ready), QList<int>{1490});
    }

    void holidayReloadRebuildsTheWindowWithTheNewMarks() {
        // The view model is handed the object rather than the shared pointer, so the service is
        // declared first and outlives it.
        const auto service = CalendarDataService::create();
        CalendarViewModel vm(*service);
        vm.ensureMonthBlock(1300); // far away: not in the reload window
        vm.ensureMonthBlock(1490);
        settleRetention(vm, {1484, 1498});
        QSignalSpy ready(&vm, &CalendarViewModel::monthBlockReady);
        QSignalSpy evicted(&vm, &CalendarViewModel::monthBlockEvicted);

        service->applyHolidayBatch({{QStringLiteral("试验节"), QStringLiteral("2025-03-12"), true}});
        vm.reloadMonthBlocksAfterHolidayData();
        vm.requestMonthBlock(1495); // queued behind the reload, so it finds its month rebuilt
        waitForBuilds(vm);
        // The window 1481...1501 holds 21 months. The extra request for 1495 adds no signal,
        // because the reload has already cached that month.
        QTRY_COMPARE(ready.count(), 21);

        // The window is the retention widened to 10 months around the live centre 1491.
        QCOMPARE(indexes(evicted), QList<int>{1300});
        QCOMPARE(indexes(ready), span(1481, 1501));
        const MonthBlock march = *vm.cachedMonthBlock(1490);
        // Counting cells from 0, the 12th is 5 + 11 = 16, which is row 2, column 2.
        const DayInfo& twelfth = march.weeks[2][2]; // March 2025 starts on a Saturday
        QCOMPARE(twelfth.date, Date::from(2025, 3, 12));
        QCOMPARE(twelfth.holidayName, QStringLiteral("试验节"));
        QCOMPARE(twelfth.cornerMark(), QStringLiteral("休"));
        QVERIFY(!vm.cachedMonthBlock(1300));
    }

    void bootstrapForDisplay() {
        CalendarViewModel vm;
        QSignalSpy pulses(&vm, &CalendarViewModel::pulseTodayChanged);
        bool finished = false;
        vm.bootstrapForDisplay([&] { finished = true; });
        QCOMPARE(pulses.count(), 0); // today was selected already
        // The scroll request is in place when the call returns; the holiday refresh reports its
        // end later, through the event loop.
        QCOMPARE(vm.scrollRequest(), ScrollRequest::scroll(1490, ScrollStyle::instant));
        QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
        QCOMPARE(vm.holidayDataRevision(), 1);

        // Moves selection, range and centre away from today, so that the second start has
        // something to reset and does pulse.
        vm.select(Date::from(2025, 3, 9));
        vm.updateSelectionRange(DateRange{Date::from(2025, 3, 9), Date::from(2025, 3, 11)});
        vm.setCenterMonthIndex(1000);
        vm.bootstrapForDisplay();
        QCOMPARE(vm.pulseToday(), 1);
        QCOMPARE(vm.selectedDate(), Date::from(2025, 3, 1));
        QCOMPARE(vm.selectionRange(), std::nullopt);
        QCOMPARE(vm.centerMonthIndex(), 1490);
        QTRY_COMPARE_WITH_TIMEOUT(vm.holidayDataRevision(), 2, 20000);
    }

    void completionsFindTheModelGone() {
        bool finished = false;
        {
            auto vm = std::make_unique<CalendarViewModel>();
            settleRetention(*vm, {0, 2387});
            vm->ensureMonthBlock(1490);
            // Indexes 0, 11, ... 2189 lie inside the window and miss the cached 1490, so all of
            // them ask for new months.
            for (int i = 0; i < 200; ++i)
                vm->requestMonthBlock(i * 11);
            vm->reloadMonthBlocksAfterHolidayData();
            vm->bootstrapForDisplay([&] { finished = true; });
        }
        // The caller still hears that the holiday refresh is over.
        QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
        // Keeps the event loop turning, so that a delivery still aimed at the destroyed model
        // would surface within this test.
        QTest::qWait(100);
    }
};

QTEST_GUILESS_MAIN(TestCalendarViewModelBlocks)
#include "TestCalendarViewModelBlocks.moc"
