/*
 * Tests the back-off that decides when a year's holiday data may be fetched again after failures.
 * A failure lengthens that year's streak, the streak's length gives the delay, and a success ends
 * it. The slots pass explicit instants instead of reading a clock, so the waits are computed and
 * not slept through. The later slots store the streaks in the cache directory and read them back,
 * whole or damaged.
 */
#include "LogCapture.h"
#include "TestData.h"
#include "model/DataCache.h"
#include "model/HolidayRetry.h"

#include <QTest>

using namespace tembrel;
using namespace std::chrono_literals;

class TestHolidayRetry : public QObject {
    Q_OBJECT

    const Date m_start = Date::from(2026, 12, 30);

private Q_SLOTS:
    // QtTest calls this before each slot and each data row. It points the cache at a directory of
    // the slot's own, so a retry file saved by one slot is not loaded by another.
    void init() { test::useFreshCacheHome(QTest::currentTestFunction()); }

    void delaysDoubleUpToSixHours_data() {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("seconds");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("first") << 1 << 60;
        QTest::newRow("second") << 2 << 120;
        // The delay is 60 s doubled for each failure after the first: the ninth gives 60 * 256 =
        // 15360 s. The tenth would give 30720 s and is held at 21600 s, which is six hours.
        QTest::newRow("ninth") << 9 << 15360;
        QTest::newRow("tenth, capped") << 10 << 21600;
        // A plain doubling would overflow long before 1000 failures, so the cap has to hold for
        // such counts as well.
        QTest::newRow("far on") << 1000 << 21600;
    }
    void delaysDoubleUpToSixHours() {
        QFETCH(int, failures);
        QFETCH(int, seconds);
        QCOMPARE(HolidayRetry::delayAfter(failures), std::chrono::seconds(seconds));
    }

    void aStreakWaitsItsDelayAndEndsWithASuccess() {
        HolidayRetry retry;
        // The result is true only for the failure that opens a streak, which lets a caller tell
        // the first one from the repeats.
        QVERIFY(retry.recordFailure(2027, m_start, "fetch 2027 error: a"));
        QVERIFY(!retry.recordFailure(2027, m_start.addingSeconds(60), "fetch 2027 error: b"));
        QCOMPARE(retry.streak(2027),
                 (HolidayRetry::Streak{2, m_start.addingSeconds(60), "fetch 2027 error: b"}));
        // The wait counts from the latest failure: 60 s plus the 120 s due after two failures
        // gives 180 s. The end is exclusive, so at 179 s the year still waits and at 180 s it is
        // free.
        QCOMPARE(retry.retryTime(2027), m_start.addingSeconds(180));
        QVERIFY(retry.isWaiting(2027, m_start.addingSeconds(179)));
        QVERIFY(!retry.isWaiting(2027, m_start.addingSeconds(180)));
        QVERIFY(!retry.isWaiting(2026, m_start)); // other years are free
        // The clock set back before the failure: no reason to wait hours.
        QVERIFY(!retry.isWaiting(2027, m_start.addingSeconds(-3600)));
        QVERIFY(retry.recordSuccess(2027));
        // With no streak left to end, a success reports false.
        QVERIFY(!retry.recordSuccess(2027));
        QVERIFY(retry.isEmpty());
        QVERIFY(retry.recordFailure(2027, m_start, "again")); // a new streak
    }

    void keptAcrossProcesses() {
        HolidayRetry retry;
        retry.recordFailure(2027, m_start, "fetch 2027 error: HTTP status 404");
        retry.recordFailure(2028, m_start, "decode 2028 error: x");
        QVERIFY(retry.save());
        QCOMPARE(HolidayRetry::load(), retry);
        // Saving an empty state must replace the earlier file, otherwise the two old streaks would
        // come back on load.
        retry.clear();
        QVERIFY(retry.save());
        QVERIFY(HolidayRetry::load().isEmpty());
    }

    void aDamagedFileStartsAfresh_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not json") << QByteArray("{\"years\":");
        QTest::newRow("no years") << QByteArray("{}");
        QTest::newRow("year out of range")
            << QByteArray(R"({"years":{"2100":{"failures":1,"last":0,"reason":""}}})");
        QTest::newRow("no failures") << QByteArray(
            R"({"years":{"2027":{"failures":0,"last":0,"reason":""}}})");
        // The stored count has an upper limit as well as a lower one, and 10001 lies above it.
        QTest::newRow("too many failures")
            << QByteArray(R"({"years":{"2027":{"failures":10001,"last":0,"reason":""}}})");
        // 1e300 is a valid JSON number but far beyond a 64-bit millisecond count, so it must be
        // refused before it is converted.
        QTest::newRow("a time past any clock")
            << QByteArray(R"({"years":{"2027":{"failures":1,"last":1e300,"reason":""}}})");
        QTest::newRow("reason not text")
            << QByteArray(R"({"years":{"2027":{"failures":1,"last":0,"reason":1}}})");
    }
    void aDamagedFileStartsAfresh() {
        QFETCH(QByteArray, bytes);
        QVERIFY(DataCache::write(bytes, "holiday-retry.json"));
        // Capturing starts after the write, so the single expected line comes from load alone.
        test::LogCapture log;
        QVERIFY(HolidayRetry::load().isEmpty());
        QCOMPARE(log.lines(),
                 QStringList{"[HolidayRetry] holiday-retry.json does not read, starting afresh"});
    }
};

QTEST_GUILESS_MAIN(TestHolidayRetry)
#include "TestHolidayRetry.moc"
