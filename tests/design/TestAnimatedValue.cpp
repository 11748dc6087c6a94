/*
 * Checks animation curves as plain functions of time, then values that move along them in real
 * time on the shared FrameClock. Setting a target puts a value on the clock, frames move it and
 * call its change callback, and arrival calls the settled callback. The clock may run only while
 * something is moving, so several cases check that it has stopped. Because it is shared, a value
 * left on it by one case would disturb the next. The waits use Qt's event loop, which lets frames
 * arrive.
 */
#include "design/AnimatedValue.h"

#include <QTest>
#include <functional>
#include <memory>
#include <vector>

using namespace tembrel;

class TestAnimatedValue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void springApproachesWithoutOvershootAndLandsExactly();
    void timingCurves();
    void valueSettlesOnTargetAndTheClockStops();
    void clockRunsWhileAnyValueMoves();
    void newTargetContinuesFromTheCurrentValue();
    void immediateAndDestroyedValuesLeaveNoTimer();
    void changesBelowTheReportedStepAreNotReported();
};

// Samples the curve at 60 frames a second for up to 4 seconds and stops at the first finished
// sample. If none finishes, settledAt stays -1 and the range check fails.
void TestAnimatedValue::springApproachesWithoutOvershootAndLandsExactly() {
    const Animation spring = Animation::spring(0.26);
    double previous = 0;
    double settledAt = -1;
    for (int frame = 0; frame <= 240; ++frame) {
        // The arguments are start, target, starting velocity and elapsed seconds.
        const Animation::Sample s = spring.sample(0, 400, 0, frame / 60.0);
        QVERIFY(s.value >= previous && s.value <= 400); // critically damped: never past the target
        previous = s.value;
        if (s.finished) {
            QCOMPARE(s.value, 400.0);
            QCOMPARE(s.velocity, 0.0);
            settledAt = frame / 60.0;
            break;
        }
    }
    // The 0.26 given to spring is therefore not its duration: settling takes longer than 0.3
    // seconds.
    QVERIFY2(settledAt > 0.3 && settledAt < 1.2, qPrintable(QString::number(settledAt)));
    // A spring started with speed keeps it for the first instant.
    QCOMPARE(spring.sample(0, 1, 5, 0).velocity, 5.0);
}

void TestAnimatedValue::timingCurves() {
    const Animation easeOut = Animation::easeOut(0.2);
    QCOMPARE(easeOut.sample(10, 20, 0, 0).value, 10.0);
    // Linear motion from 10 to 20 would be at 15 here.
    QVERIFY(easeOut.sample(10, 20, 0, 0.1).value > 15.5); // ahead of linear half-way
    QVERIFY(!easeOut.sample(10, 20, 0, 0.199).finished);
    const Animation::Sample end = easeOut.sample(10, 20, 0, 0.2);
    QVERIFY(end.finished);
    QCOMPARE(end.value, 20.0);

    // A quarter of the duration, 0.1 of 0.4 seconds, gives a quarter of the way.
    QCOMPARE(Animation::linear(0.4).sample(0, 1, 0, 0.1).value, 0.25);
    QVERIFY(Animation::easeOut(0).isImmediate());
    QVERIFY(!Animation::spring(0.2).isImmediate());
}

void TestAnimatedValue::valueSettlesOnTargetAndTheClockStops() {
    std::vector<double> seen;
    int settled = 0;
    // The callbacks hold references to seen and settled, so the value is declared after them and
    // destroyed first.
    AnimatedValue value(0);
    value.setOnChange([&] { seen.push_back(value.value()); });
    value.setOnSettled([&] { ++settled; });
    QVERIFY(!FrameClock::shared().isRunning());

    value.setTarget(1.08, Animation::spring(0.16));
    QVERIFY(value.isAnimating());
    // The clock has to start within setTarget itself, as no event has been processed yet.
    QVERIFY(FrameClock::shared().isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!value.isAnimating(), 3000);

    QCOMPARE(value.value(), 1.08);
    QCOMPARE(settled, 1);
    // Several reports show that the value travelled instead of jumping; being sorted and ending on
    // the target, they also rule out overshoot.
    QVERIFY(seen.size() > 5);
    QCOMPARE(seen.back(), 1.08);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QVERIFY(!FrameClock::shared().isRunning());
}

// The two durations, 0.05 and 1.5 seconds, lie far apart so that one value finishes while the
// other still moves. The clock must outlast the first and stop with the last.
void TestAnimatedValue::clockRunsWhileAnyValueMoves() {
    AnimatedValue quick(0), slow(0);
    quick.setTarget(1, Animation::easeOut(0.05));
    slow.setTarget(1, Animation::linear(1.5));
    QTRY_VERIFY(!quick.isAnimating());
    QVERIFY(slow.isAnimating());
    QVERIFY(FrameClock::shared().isRunning());
    QTRY_VERIFY(!slow.isAnimating());
    QVERIFY(!FrameClock::shared().isRunning());
}

void TestAnimatedValue::newTargetContinuesFromTheCurrentValue() {
    std::vector<double> seen;
    AnimatedValue value(0);
    value.setOnChange([&] { seen.push_back(value.value()); });
    value.setTarget(100, Animation::spring(0.3));
    // Six reports put the value well under way before the target is reversed.
    QTRY_VERIFY(seen.size() >= 6);
    const double before = seen.back();
    value.setTarget(0, Animation::spring(0.3));
    QTRY_VERIFY(!value.isAnimating());
    QCOMPARE(value.value(), 0.0);
    // The way back starts where the value was, not from either end.
    const size_t turn = std::find(seen.begin(), seen.end(), before) - seen.begin();
    // The entry after the turn is the first report of the way back; a restart from an end would
    // put it near 0 or 100.
    QVERIFY(turn + 1 < seen.size());
    // The turning point must itself be clear of both ends, or the next check would prove nothing.
    QVERIFY(before > 1 && before < 99);
    QVERIFY2(seen[turn + 1] > 1 && seen[turn + 1] < 99, qPrintable(QString::number(seen[turn + 1])));
}

void TestAnimatedValue::immediateAndDestroyedValuesLeaveNoTimer() {
    int changes = 0;
    AnimatedValue value(3, [&] { ++changes; });
    // A zero duration makes the change inside the call: one report, and the clock is not started.
    value.setTarget(7, Animation::easeOut(0));
    QCOMPARE(value.value(), 7.0);
    QCOMPARE(changes, 1);
    QVERIFY(!FrameClock::shared().isRunning());
    value.setTarget(7, Animation::spring(0.2)); // already there
    QVERIFY(!value.isAnimating());

    auto moving = std::make_unique<AnimatedValue>(0);
    moving->setTarget(1, Animation::spring(0.2));
    QVERIFY(FrameClock::shared().isRunning());
    // Destroying a value in mid-flight must take it off the clock, which then has nothing left to
    // run for.
    moving.reset();
    QVERIFY(!FrameClock::shared().isRunning());
    QTest::qWait(40); // a frame after the value is gone touches nothing
}

namespace {

// Looks at a value after it has moved in each frame.
class FrameWatch : private FrameClock::Client {
public:
    explicit FrameWatch(std::function<void()> onFrame) : m_onFrame(std::move(onFrame)) {
        // The clock is given a plain pointer to this object, so the destructor has to take it
        // back.
        FrameClock::shared().add(this);
    }
    ~FrameWatch() override { FrameClock::shared().remove(this); }

private:
    void advanceFrame(double) override { m_onFrame(); }
    std::function<void()> m_onFrame;
};

} // namespace

// A spring's tail moves by less than any drawing shows: those frames go unreported, the
// reported value never lags the true one by a step, and the rest is told exactly once.
void TestAnimatedValue::changesBelowTheReportedStepAreNotReported() {
    constexpr double step = 1.0 / 256;
    // Covers both directions: 0 to 1, then 1 to 0, with the start always at 1 - target.
    for (const double target : {1.0, 0.0}) {
        AnimatedValue value(1 - target);
        value.setReportedStep(step);
        std::vector<double> reported;
        int settled = 0;
        value.setOnChange([&] { reported.push_back(value.value()); });
        value.setOnSettled([&] { ++settled; });
        value.setTarget(target, Animation::spring(0.26));
        int frames = 0;
        double largestLag = 0;
        // Created after setTarget, so the value joins the clock before the watch. Declared last,
        // it is also destroyed before the variables its callback uses.
        FrameWatch watch([&] {
            ++frames;
            // Until something is reported, an observer still believes in the starting value, so
            // the lag is measured from there.
            const double last = reported.empty() ? 1 - target : reported.back();
            largestLag = std::max(largestLag, std::abs(value.value() - last));
        });
        QTRY_VERIFY_WITH_TIMEOUT(!value.isAnimating(), 3000);

        QCOMPARE(settled, 1);
        QCOMPARE(reported.back(), target);
        QVERIFY2(largestLag < step, qPrintable(QString::number(largestLag)));
        // Leaves out the last gap, because the target is reported however small the remaining
        // distance. With 5 reports, entries 1 to 3 are checked and entry 4 is not.
        for (std::size_t i = 1; i + 1 < reported.size(); ++i)
            QVERIFY2(std::abs(reported[i] - reported[i - 1]) >= step, qPrintable(QString::number(i)));
        // Fewer reports than frames proves that some frames really went unreported.
        QVERIFY2(int(reported.size()) < frames, qPrintable(QString::number(frames)));
    }
}

QTEST_GUILESS_MAIN(TestAnimatedValue)
#include "TestAnimatedValue.moc"
