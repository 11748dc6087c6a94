#include "ManualClock.h"
#include "platform/TimeEvents.h"
#include "shell/ClockJumpDetector.h"
#include "shell/DayChangeWatch.h"

#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

class FakeTimeEvents final : public TimeEvents {
public:
    FakeTimeEvents() : TimeEvents(nullptr) {}
    void wake() { Q_EMIT didWake(); }
    void setClock() { Q_EMIT clockDidChange(); }
};

// Half a second before midnight, 31 December 2026, in China (noon in New York).
const Date justBeforeMidnight = Date::from(2026, 12, 31).addingSeconds(-0.5);

} // namespace

// Notices of a day that may have changed: China's midnight, wake-ups, clock changes.
class TestDayChangeWatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void jumps_data() {
        QTest::addColumn<double>("wallSeconds");
        QTest::addColumn<double>("monotonicSeconds");
        QTest::addColumn<bool>("jumped");
        QTest::newRow("in step") << 60.0 << 60.0 << false;
        QTest::newRow("slewed") << 60.4 << 60.0 << false;
        QTest::newRow("at the tolerance") << 65.0 << 60.0 << false;
        QTest::newRow("set forward") << 3660.0 << 60.0 << true;
        QTest::newRow("set back") << -3540.0 << 60.0 << true;
        QTest::newRow("slept a night") << 8 * 3600.0 << 0.0 << true;
    }

    void jumps() {
        QFETCH(double, wallSeconds);
        QFETCH(double, monotonicSeconds);
        QFETCH(bool, jumped);
        ClockJumpDetector detector;
        const Date start = Date::from(2026, 3, 1);
        QVERIFY(!detector.observe(start, 1000));
        QCOMPARE(detector.observe(start.addingSeconds(wallSeconds), 1000 + qint64(monotonicSeconds * 1000)),
                 jumped);
        // The next look compares with this one, not with the first.
        QVERIFY(!detector.observe(start.addingSeconds(wallSeconds + 60),
                                  61'000 + qint64(monotonicSeconds * 1000)));
    }

    void firesAtChinaMidnight() {
        test::ManualClock clock(justBeforeMidnight);
        DayChangeWatch watch(nullptr);
        QSignalSpy moved(&watch, &DayChangeWatch::timeMoved);
        watch.start();
        QVERIFY(watch.isMidnightTimerActive());
        QCOMPARE(watch.msecsUntilMidnight(), 501);
        clock.advance(0.5);
        QVERIFY(moved.wait(5000));
        QCOMPARE(moved.count(), 1);
        // Armed again for the next midnight, a day away.
        QVERIFY(watch.isMidnightTimerActive());
        QCOMPARE(watch.msecsUntilMidnight(), 86'400'001);
    }

    void earlyTimerWaitsForTheDay() {
        // A timer that runs out while the wall clock still reads the old day aims again at
        // what is left instead of giving up until the next tick.
        test::ManualClock clock(justBeforeMidnight);
        DayChangeWatch watch(nullptr);
        QSignalSpy moved(&watch, &DayChangeWatch::timeMoved);
        watch.start();
        QVERIFY(moved.wait(5000));
        QVERIFY(watch.isMidnightTimerActive());
        QCOMPARE(watch.msecsUntilMidnight(), 501);
    }

    void platformNews() {
        test::ManualClock clock(Date::from(2026, 12, 30).addingSeconds(22 * 3600));
        auto events = std::make_unique<FakeTimeEvents>();
        FakeTimeEvents* fake = events.get();
        DayChangeWatch watch(std::move(events));
        QSignalSpy moved(&watch, &DayChangeWatch::timeMoved);
        watch.start();
        QCOMPARE(watch.msecsUntilMidnight(), 2 * 3600 * 1000 + 1);

        // Woken at 07:00 the next morning: told at once, and the timer aims at the coming midnight.
        clock.set(Date::from(2026, 12, 31).addingSeconds(7 * 3600));
        fake->wake();
        QCOMPARE(moved.count(), 1);
        QCOMPARE(watch.msecsUntilMidnight(), 17 * 3600 * 1000 + 1);

        clock.advance(-3600);
        fake->setClock();
        QCOMPARE(moved.count(), 2);
        QCOMPARE(watch.msecsUntilMidnight(), 18 * 3600 * 1000 + 1);
    }

    void tickFindsJumpsTheSystemDidNotAnnounce() {
        test::ManualClock clock(Date::from(2026, 12, 30).addingSeconds(12 * 3600));
        DayChangeWatch watch(nullptr);
        QSignalSpy moved(&watch, &DayChangeWatch::timeMoved);
        watch.start();
        watch.tick();
        QCOMPARE(moved.count(), 0);
        clock.advance(86400);
        watch.tick();
        QCOMPARE(moved.count(), 1);
        watch.tick();
        QCOMPARE(moved.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDayChangeWatch)
#include "TestDayChangeWatch.moc"
