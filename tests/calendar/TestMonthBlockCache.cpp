/*
 * Exercises MonthBlockCache directly: which months it holds, how it gets them and when it lets
 * them go. updateDataWindow sets the data range and derives the retention window from it; request
 * queues a build whose result is judged against that window when the event loop delivers it, while
 * ensure and prewarm build before they return. Eviction and holiday reloads then remove or replace
 * blocks and report it by signal. Most tests follow the same path: set the window, attach spies,
 * act, wait for the pending set to empty, compare.
 */
#include "LogCapture.h"
#include "ManualClock.h"
#include "calendar/MonthBlockCache.h"
#include "model/CalendarDataService.h"
#include "model/ScrollTuning.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace tembrel;

namespace {

// 1 March 2025, 09:00 in China; month index 1490.
const Date morning = Date::from(2025, 3, 1).addingSeconds(9 * 3600);
// Passed as the starting centre; it opens both windows at 10 months either side, 1480...1500.
constexpr int today = 1490;

// Keeps emission order and repeats, so comparing the list also catches a month announced twice.
QList<int> indexes(const QSignalSpy& spy) {
    QList<int> list;
    for (const QList<QVariant>& arguments : spy)
        list.append(arguments.at(0).toInt());
    return list;
}

// Inclusive at both ends; a `from` above `to` gives an empty list.
QList<int> span(int from, int to) {
    QList<int> list;
    for (int i = from; i <= to; ++i)
        list.append(i);
    return list;
}

// Results are taken in on the event loop, which this keeps running. Dropped results leave the
// pending set too, so a test still has to look at the cache itself.
void waitForBuilds(const MonthBlockCache& cache) {
    QTRY_VERIFY_WITH_TIMEOUT(cache.pendingBuilds().empty(), 20000);
}

// Settles the list so that the retention window is exactly `retention`.
void settleRetention(MonthBlockCache& cache, IndexRange retention) {
    // Undoes the 6 months that settling adds on each side: {1600, 1620} is passed as 1606...1614
    // around 1610. A target narrower than lower + 12 would give a reversed range, which the cache
    // ignores.
    cache.updateDataWindow((retention.lower + retention.upper) / 2,
                           {retention.lower + 6, retention.upper - 6}, true);
    QCOMPARE(cache.retentionRange(), retention);
}

} // namespace

class TestMonthBlockCache : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{morning};

private Q_SLOTS:
    void retentionGrowsWhileScrollingAndShrinksWhenSettled() {
        MonthBlockCache cache(CalendarDataService::shared(), today);
        QCOMPARE(cache.dataRange(), (IndexRange{1480, 1500}));
        QCOMPARE(cache.retentionRange(), (IndexRange{1480, 1500}));
        cache.updateDataWindow(1500, {1486, 1514});
        // 1486 - 6 and 1514 + 6 give 1480...1520.
        QCOMPARE(cache.retentionRange(), (IndexRange{1480, 1520}));

        // While scrolling, the widened range 1492...1508 is joined to the old window, so nothing
        // shrinks; only the settled call below cuts retention down to it.
        cache.updateDataWindow(1500, {1498, 1502}, false);
        QCOMPARE(cache.dataRange(), (IndexRange{1498, 1502}));
        QCOMPARE(cache.retentionRange(), (IndexRange{1480, 1520}));
        cache.updateDataWindow(1500, {1498, 1502}, true);
        QCOMPARE(cache.retentionRange(), (IndexRange{1492, 1508}));
    }

    void retentionAtTheEnds_data() {
        QTest::addColumn<IndexRange>("range");
        QTest::addColumn<bool>("settling");
        QTest::addColumn<IndexRange>("data");
        QTest::addColumn<IndexRange>("retention");
        // Widening stops at the first month: 0 - 6 stays 0, while 3 + 6 gives 9.
        QTest::newRow("first months, settled")
            << IndexRange{0, 3} << true << IndexRange{0, 3} << IndexRange{0, 9};
        QTest::newRow("last months, settled")
            << IndexRange{2384, 2387} << true << IndexRange{2384, 2387} << IndexRange{2378, 2387};
        // Joining 0...9 to the opening 1480...1500 gives one unbroken range, with the gap between
        // them included.
        QTest::newRow("first months, scrolling")
            << IndexRange{0, 3} << false << IndexRange{0, 3} << IndexRange{0, 1500};
        QTest::newRow("beyond both ends")
            << IndexRange{-40, 9000} << true << IndexRange{0, 2387} << IndexRange{0, 2387};
        // A range wholly before the calendar collapses onto month 0, which is then widened to
        // 0...6.
        QTest::newRow("before 1901 only")
            << IndexRange{-20, -10} << true << IndexRange{0, 0} << IndexRange{0, 6};
        // The expected values are the opening windows, untouched.
        QTest::newRow("reversed: ignored")
            << IndexRange{1495, 1490} << true << IndexRange{1480, 1500} << IndexRange{1480, 1500};
    }
    void retentionAtTheEnds() {
        QFETCH(IndexRange, range);
        QFETCH(bool, settling);
        MonthBlockCache cache(CalendarDataService::shared(), today);
        // The lower bound doubles as the centre, so some rows also pass a centre outside the
        // calendar.
        cache.updateDataWindow(range.lower, range, settling);
        QTEST(cache.dataRange(), "data");
        QTEST(cache.retentionRange(), "retention");
    }

    void requestsAreClampedAndNotRepeated() {
        MonthBlockCache cache(CalendarDataService::shared(), today);
        // Both end months must lie inside retention, or their results would be discarded instead
        // of cached.
        settleRetention(cache, {0, 2387});
        QSignalSpy ready(&cache, &MonthBlockCache::monthBlockReady);
        cache.request(-5);
        cache.request(0);
        cache.request(5000);
        cache.request(2387);
        QCOMPARE(cache.pendingBuilds(), (std::set<int>{0, 2387}));
        // No turn of the event loop has passed since the request, so the result cannot have been
        // taken in.
        QVERIFY(!cache.cached(0));
        waitForBuilds(cache);
        QCOMPARE(indexes(ready), (QList<int>{0, 2387}));
        // Lookups clamp as requests do: -5 reads month 0 and 9999 reads month 2387.
        QCOMPARE(cache.cached(-5)->year, 1901);
        QCOMPARE(cache.cached(9999)->month, 12);

        cache.request(0);
        QVERIFY(cache.pendingBuilds().empty());
        waitForBuilds(cache);
        QCOMPARE(ready.count(), 2);
    }

    void backgroundResultYieldsToASynchronousBuild() {
        MonthBlockCache cache(CalendarDataService::shared(), today);
        QSignalSpy ready(&cache, &MonthBlockCache::monthBlockReady);
        cache.request(1490);
        const MonthBlock built = cache.ensure(1490);
        QCOMPARE(indexes(ready), (QList<int>{1490}));
        // The entry stays until the worker's result comes back, and that result neither replaces
        // the block nor announces it again.
        QCOMPARE(cache.pendingBuilds(), (std::set<int>{1490})); // ensure ignores the pending build
        waitForBuilds(cache);
        QCOMPARE(indexes(ready), (QList<int>{1490}));
        QCOMPARE(cache.cached(1490), built);
        QCOMPARE(built.year, 2025);
        QCOMPARE(built.month, 3);
        QCOMPARE(int(built.weeks.size()), 6);

        // A second call returns the cached block without building or announcing.
        QCOMPARE(cache.ensure(1490), built);
        QCOMPARE(ready.count(), 1);
    }

    void lateResultOutsideRetentionIsDropped() {
        test::LogCapture log;
        MonthBlockCache cache(CalendarDataService::shared(), today);
        settleRetention(cache, {1490, 1530});
        QSignalSpy ready(&cache, &MonthBlockCache::monthBlockReady);
        cache.request(1480);
        // The drop also clears the pending entry; otherwise the later request for 1480 would count
        // as a repeat and never be built.
        waitForBuilds(cache);
        QVERIFY(!cache.cached(1480));
        QCOMPARE(ready.count(), 0);
        QCOMPARE(log.lines(), QStringList{QStringLiteral(
                                  "[tembrel] 丢弃月块构建结果 1480：已不在保留窗口 1490...1530 内")});

        // Asked for again once the viewport comes back, the month is built anew.
        settleRetention(cache, {1470, 1500});
        cache.request(1480);
        waitForBuilds(cache);
        QCOMPARE(indexes(ready), (QList<int>{1480}));
    }

    void retentionIsJudgedWhenTheResultArrives() {
        test::LogCapture log;
        MonthBlockCache cache(CalendarDataService::shared(), today);
        cache.request(1500); // inside the initial 1480...1500
        // Moves retention while the result is still undelivered, so being inside the window at
        // request time does not save it.
        settleRetention(cache, {1600, 1620});
        waitForBuilds(cache);
        QVERIFY(!cache.cached(1500));
        QCOMPARE(log.count(QStringLiteral("[tembrel] 丢弃月块构建结果 1500：已不在保留窗口 1600...1620 内")),
                 1);
    }

    void prewarmBuildsAroundTheCentreInOrder() {
        MonthBlockCache cache(CalendarDataService::shared(), today);
        cache.ensure(1485);
        QSignalSpy ready(&cache, &MonthBlockCache::monthBlockReady);
        int cachedWhenAnnounced = 0;
        connect(&cache, &MonthBlockCache::monthBlockReady, &cache,
                [&](int i) { cachedWhenAnnounced += cache.cached(i) ? 1 : 0; });
        // The months are built during the call and announced in ascending order, so no wait is
        // needed before comparing.
        cache.prewarm(today);
        QList<int> expected = span(1480, 1500);
        expected.removeOne(1485);
        QCOMPARE(indexes(ready), expected);
        QCOMPARE(cachedWhenAnnounced, expected.size());

        ready.clear();
        // 2385 + 3 is past the last month, so the run ends at 2387 with 6 months.
        cache.prewarm(2385, 3);
        QCOMPARE(indexes(ready), span(2382, 2387));
    }

    void evictionThresholds() {
        MonthBlockCache cache(CalendarDataService::shared(), today);
        for (int i = 1470; i < 1482; ++i)
            cache.ensure(i);
        QSignalSpy evicted(&cache, &MonthBlockCache::monthBlockEvicted);
        cache.evict({1490, 1510}); // 12 cached, 21 wanted: not worth a look
        QCOMPARE(evicted.count(), 0);
        QVERIFY(cache.cached(1470));

        for (int i = 1482; i < 1500; ++i)
            cache.ensure(i);
        // 30 cached months now exceed the 21 wanted. The range bounds are inclusive: 1489 goes and
        // 1490 stays.
        cache.evict({1490, 1510});
        QList<int> gone = indexes(evicted);
        // Sorted because the test does not depend on the order in which months are evicted.
        std::sort(gone.begin(), gone.end());
        QCOMPARE(gone, span(1470, 1489));
        QVERIFY(!cache.cached(1489));
        QVERIFY(cache.cached(1490));
        QVERIFY(cache.cached(1499));
    }

    // Paging on and on without ever settling (a held key): the cache keeps a bounded number
    // of months, always those of the last two wishes, and lets go of the months behind.
    void aScrollThatNeverSettlesKeepsABoundedNumberOfMonths() {
        MonthBlockCache cache(CalendarDataService::shared(), 100);
        QSignalSpy evicted(&cache, &MonthBlockCache::monthBlockEvicted);
        const auto cachedCount = [&] {
            int count = 0;
            // The probe covers 80...420, wider than the 98...403 the loop below ever builds, so no
            // cached month escapes the count.
            for (int i = 80; i <= 420; ++i)
                count += cache.cached(i) ? 1 : 0;
            return count;
        };
        int most = 0;
        for (int c = 100; c < 400; ++c) {
            const IndexRange wish{c - 2, c + 4};
            // Never settling means retention would only grow by joining; unbounded, the cache
            // would end with all 306 months from 98 to 403.
            cache.updateDataWindow(c, wish, false);
            // Counted right after the window moves and before this step's months are built.
            if (c % 10 == 0)
                most = std::max(most, cachedCount());
            for (int i = wish.lower; i <= wish.upper; ++i)
                cache.ensure(i);
        }
        QVERIFY2(most <= Constants::retentionLimitMonths, qPrintable(QString::number(most)));
        QVERIFY(!cache.cached(100));
        QVERIFY(!evicted.isEmpty());
        // The last wishes are 396...402 for c = 398 and 397...403 for c = 399, together 396...403.
        for (int i = 397 - 1; i <= 403; ++i)
            QVERIFY2(cache.cached(i), qPrintable(QString::number(i))); // the last two wishes
        // The same two wishes widened by 6 months give 390 and 409.
        QVERIFY(cache.retentionRange().contains(390) && cache.retentionRange().contains(409));
    }

    void holidayReloadWithAnEmptyCache() {
        MonthBlockCache cache(CalendarDataService::shared(), today);
        QSignalSpy revision(&cache, &MonthBlockCache::holidayDataRevisionChanged);
        QSignalSpy ready(&cache, &MonthBlockCache::monthBlockReady);
        // The revision rises even though there is no block to rebuild, so listeners hear of the
        // new data either way.
        cache.reloadAfterHolidayData();
        QCOMPARE(cache.holidayDataRevision(), 1);
        QCOMPARE(revision.count(), 1);
        // A build queued now comes back after anything the reload might have queued.
        cache.request(1490);
        waitForBuilds(cache);
        QCOMPARE(indexes(ready), QList<int>{1490});
    }

    void holidayReloadRebuildsTheWindowWithTheNewMarks() {
        const auto service = CalendarDataService::create();
        // Takes the service by dereferencing the shared pointer, so the service is declared first
        // and destroyed last.
        MonthBlockCache cache(*service, today);
        cache.ensure(1300); // far away: not in the reload window
        cache.ensure(1490);
        settleRetention(cache, {1484, 1498});
        // Attached after the two ensure calls, so only what the reload does is counted.
        QSignalSpy ready(&cache, &MonthBlockCache::monthBlockReady);
        QSignalSpy evicted(&cache, &MonthBlockCache::monthBlockEvicted);

        service->applyHolidayBatch({{QStringLiteral("试验节"), QStringLiteral("2025-03-12"), true}});
        cache.reloadAfterHolidayData();
        cache.request(1495); // queued behind the reload, so it finds its month rebuilt
        waitForBuilds(cache);
        // 1491 - 10 to 1491 + 10 makes 21 months. 1490 is announced again although it was cached,
        // and 1495 only once despite the extra request.
        QTRY_COMPARE(ready.count(), 21);

        // The window is the retention widened to 10 months around the live centre 1491.
        QCOMPARE(indexes(evicted), QList<int>{1300});
        QCOMPARE(indexes(ready), span(1481, 1501));
        const MonthBlock march = *cache.cached(1490);
        // Five blanks precede the 1st, so the 12th is cell 16 from 0: row 2, column 2. The
        // reference points into the local copy `march`.
        const DayInfo& twelfth = march.weeks[2][2]; // March 2025 starts on a Saturday
        QCOMPARE(twelfth.date, Date::from(2025, 3, 12));
        QCOMPARE(twelfth.holidayName, QStringLiteral("试验节"));
        QCOMPARE(twelfth.cornerMark(), QStringLiteral("休"));
        QVERIFY(!cache.cached(1300));
    }

    void workLeftWhenTheCacheGoesIsDropped() {
        {
            MonthBlockCache cache(CalendarDataService::shared(), today);
            settleRetention(cache, {0, 2387});
            cache.ensure(1490);
            // Spreads requests over 0...2189, none of them the cached 1490, so that the cache is
            // destroyed with builds and a reload outstanding.
            for (int i = 0; i < 200; ++i)
                cache.request(i * 11);
            cache.reloadAfterHolidayData();
        }
        // Whatever the worker had finished was still waiting in the inbox, gone with the cache.
        QTest::qWait(100);
    }
};

// Provides a QCoreApplication without a GUI, whose event loop delivers the build results.
QTEST_GUILESS_MAIN(TestMonthBlockCache)
#include "TestMonthBlockCache.moc"
