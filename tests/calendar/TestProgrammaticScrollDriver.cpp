/*
 * Checks the spring driver through the positions it reports and the number of times it says it has
 * settled. Some tests call tick() by hand, which makes the motion repeatable, while the last lets
 * the real frame clock run it. That clock is shared by the whole process, so the tests also check
 * that it stops once no driver is running.
 */
#include "calendar/ProgrammaticScrollDriver.h"

#include <QTest>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace tembrel;

namespace {

// A driver and what it reports.
struct Recorder {
    std::vector<double> frames;
    int settles = 0;

    // The callbacks capture this, so the Recorder must outlive the driver and stay where it is;
    // the tests declare it first for that reason.
    std::unique_ptr<ProgrammaticScrollDriver> driver(double hardCap, double omega) {
        return std::make_unique<ProgrammaticScrollDriver>(
            hardCap, omega, [this](double y) { frames.push_back(y); }, [this] { ++settles; });
    }
};

// Turns a response time in seconds into radians per second: 0.3 gives about 20.9 and 0.55 about
// 11.4.
double omegaFor(double response) {
    return 2 * std::numbers::pi / response;
}

} // namespace

class TestProgrammaticScrollDriver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tinyDistanceSettlesAtOnceWithoutFrames() {
        Recorder seen;
        const auto driver = seen.driver(0.78, 20);
        driver->start(100, 100.04);
        // The single report is the start position; the driver settles without reporting 100.04.
        QCOMPARE(seen.frames, std::vector<double>{100});
        QCOMPARE(seen.settles, 1);
        QVERIFY(!driver->isRunning());
        QVERIFY(!FrameClock::shared().isRunning());
    }

    void springLandsExactlyOnTheTargetBeforeTheCap() {
        Recorder seen;
        const auto driver = seen.driver(0.78, omegaFor(0.3));
        driver->start(0, 1000);
        QVERIFY(driver->isRunning());
        QVERIFY(FrameClock::shared().isRunning());
        int ticks = 0;
        // The limit of 100 ticks keeps a spring that never settles from hanging the test.
        while (driver->isRunning() && ticks < 100) {
            driver->tick();
            ++ticks;
        }
        QVERIFY(!driver->isRunning());
        QCOMPARE(seen.settles, 1);
        QCOMPARE(seen.frames.back(), 1000.0); // exactly, not within a tolerance
        QVERIFY2(driver->elapsed() < 0.78, qPrintable(QString::number(driver->elapsed())));
        // Each frame advances 1/60 s of simulated time, whatever the real time between frames.
        QVERIFY(std::abs(driver->elapsed() - ticks / 60.0) <= 1.0 / 60);
        // Critically damped: it closes in without swinging past the target.
        for (std::size_t i = 1; i < seen.frames.size(); ++i)
            QVERIFY(seen.frames[i] >= seen.frames[i - 1] && seen.frames[i] <= 1000.0);
        QVERIFY(!FrameClock::shared().isRunning());
    }

    void hardCapCutsTheMotionOffOnTheTarget() {
        Recorder seen;
        // omega 2 rad/s would take seconds; the cap ends it after three frames.
        const auto driver = seen.driver(0.04, 2);
        // Two ticks reach 0.033 s, still under the 0.04 s cap; the third reaches 0.05 s and jumps
        // to the target.
        driver->start(0, 500);
        for (int i = 0; i < 3; ++i)
            driver->tick();
        QVERIFY(!driver->isRunning());
        QCOMPARE(seen.settles, 1);
        QCOMPARE(seen.frames.size(), std::size_t(4)); // start, two frames, the landing
        QVERIFY(seen.frames[2] < 50);
        QCOMPARE(seen.frames.back(), 500.0);
    }

    void theFrameClockDrivesItAndStopSilencesIt() {
        Recorder seen;
        const auto driver = seen.driver(1.43, omegaFor(0.55));
        driver->start(500, 0);
        QTRY_VERIFY_WITH_TIMEOUT(seen.frames.size() > 3, 2000);
        driver->stop();
        const std::size_t shown = seen.frames.size();
        QTest::qWait(100);
        QCOMPARE(seen.frames.size(), shown);
        // Stopping is not settling: the callback stays silent for a motion that was cut short.
        QCOMPARE(seen.settles, 0);
        QVERIFY(!FrameClock::shared().isRunning());

        Recorder other;
        {
            const auto dropped = other.driver(1.43, 11.4);
            dropped->start(0, 300);
        }
        QVERIFY(!FrameClock::shared().isRunning()); // a destroyed driver leaves no frames behind
        QCOMPARE(other.settles, 0);
    }
};

QTEST_GUILESS_MAIN(TestProgrammaticScrollDriver)
#include "TestProgrammaticScrollDriver.moc"
