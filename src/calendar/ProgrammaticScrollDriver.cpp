/*
 * Integrates a critically damped spring frame by frame and hands each position to a callback.
 * start() shows the starting value and, unless the target is already near, joins the shared frame
 * clock, which then drives tick() through advanceFrame(). A motion ends in finish(), which shows
 * the target and then reports settling, or in stop(), which does neither.
 */
#include "calendar/ProgrammaticScrollDriver.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace tembrel {

namespace {

constexpr double frameDuration = 1.0 / 60;
// Small enough to keep the explicit integration stable for the stiffest spring used (≈ 52 rad/s).
constexpr double substepDuration = 1.0 / 240;
constexpr double settleDistance = 0.05;
constexpr double settleSpeed = 0.5;

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

ProgrammaticScrollDriver::ProgrammaticScrollDriver(double hardCap, double omega,
                                                   std::function<void(double)> onFrame,
                                                   std::function<void()> onSettle)
    : m_hardCap(hardCap), m_omega(omega), m_onFrame(std::move(onFrame)), m_onSettle(std::move(onSettle)) {}

ProgrammaticScrollDriver::~ProgrammaticScrollDriver() {
    stop();
}

void ProgrammaticScrollDriver::start(double from, double to) {
    Q_ASSERT(onMainThread());
    m_value = from;
    m_velocity = 0;
    m_target = to;
    m_elapsed = 0;
    m_onFrame(from);
    if (std::abs(to - from) <= settleDistance) {
        m_onSettle();
        return;
    }
    m_running = true;
    FrameClock::shared().add(this);
}

void ProgrammaticScrollDriver::stop() {
    // The destructor and finish() both come through here, so a second call must do nothing.
    if (!m_running)
        return;
    m_running = false;
    FrameClock::shared().remove(this);
}

void ProgrammaticScrollDriver::advanceFrame(double) {
    tick();
}

void ProgrammaticScrollDriver::tick() {
    Q_ASSERT(onMainThread());
    double x = m_value;
    double v = m_velocity;
    double remaining = frameDuration;
    while (remaining > 0) {
        const double h = std::min(substepDuration, remaining);
        // From rest, 100 points short of the target with omega 10, a is 10000; one substep makes v
        // about 41.7 and moves x by about 0.17.
        const double a = -m_omega * m_omega * (x - m_target) - 2 * m_omega * v;
        v += a * h; // semi-implicit Euler: the new velocity moves the position
        x += v * h;
        m_elapsed += h;
        remaining -= h;
        // Nearness alone is not enough: the speed must also have died down, or the motion would
        // end with a visible jerk.
        if (std::abs(x - m_target) < settleDistance && std::abs(v) < settleSpeed) {
            m_value = m_target;
            m_velocity = 0;
            finish();
            return;
        }
    }
    m_value = x;
    m_velocity = v;
    if (m_elapsed > m_hardCap) {
        finish();
        return;
    }
    m_onFrame(x);
}

void ProgrammaticScrollDriver::finish() {
    // Stopping first means isRunning() is already false when the two callbacks run.
    stop();
    m_onFrame(m_target);
    m_onSettle();
}

} // namespace tembrel
