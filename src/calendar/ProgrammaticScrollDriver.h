#pragma once

#include "model/FrameClock.h"

#include <functional>

namespace tembrel {

// Animates the month list's offset towards a target with a critically damped spring that it
// integrates itself, one fixed 1/60 s step of simulated time per frame of the shared frame
// clock, so that the caller owns every frame, can stop at once when the user scrolls, and
// learns exactly when the motion has ended. One motion per driver; main thread only.
class ProgrammaticScrollDriver : private FrameClock::Client {
public:
    // hardCap: the longest simulated time before the motion is cut off and jumps to the target.
    // omega: the spring's natural angular frequency (2π / response).
    ProgrammaticScrollDriver(double hardCap, double omega, std::function<void(double)> onFrame,
                             std::function<void()> onSettle);
    ~ProgrammaticScrollDriver() override;
    ProgrammaticScrollDriver(const ProgrammaticScrollDriver&) = delete;
    ProgrammaticScrollDriver& operator=(const ProgrammaticScrollDriver&) = delete;

    // Shows `from` at once; settles at once (no frames) when the target is within 0.05 points.
    void start(double from, double to);
    // One frame: 1/60 s of simulated time in substeps of 1/240 s.
    void tick();
    // Stops the frames without landing or settling.
    void stop();

    bool isRunning() const { return m_running; }
    double hardCap() const { return m_hardCap; }
    double omega() const { return m_omega; }
    double value() const { return m_value; }
    double velocity() const { return m_velocity; }
    double target() const { return m_target; }
    double elapsed() const { return m_elapsed; }

private:
    void advanceFrame(double now) override;
    // Lands exactly on the target and reports the end.
    void finish();

    const double m_hardCap;
    const double m_omega;
    std::function<void(double)> m_onFrame;
    std::function<void()> m_onSettle;
    bool m_running = false;
    double m_value = 0;
    double m_velocity = 0;
    double m_target = 0;
    double m_elapsed = 0;
};

} // namespace tembrel
