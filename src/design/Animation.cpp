#include "design/Animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tembrel {

namespace {

// A spring counts as at rest, and lands exactly on its target, once it is this close and this
// slow: far below a thousandth of a point, a scale step or an opacity step.
constexpr double restDistance = 1e-4;
constexpr double restSpeed = 1e-3;

// The cubic Bézier timing curve (0, 0) (x1, y1) (x2, y2) (1, 1): progress at time fraction x.
class TimingBezier {
public:
    constexpr TimingBezier(double x1, double y1, double x2, double y2)
        : m_cx(3 * x1), m_bx(3 * (x2 - x1) - 3 * x1), m_ax(1 - 3 * x1 - (3 * (x2 - x1) - 3 * x1)),
          m_cy(3 * y1), m_by(3 * (y2 - y1) - 3 * y1), m_ay(1 - 3 * y1 - (3 * (y2 - y1) - 3 * y1)) {}

    // Progress and its derivative with respect to x.
    std::pair<double, double> at(double x) const {
        const double t = solveX(x);
        const double dx = slopeX(t);
        const double dy = (3 * m_ay * t + 2 * m_by) * t + m_cy;
        return {((m_ay * t + m_by) * t + m_cy) * t, dx > 1e-12 ? dy / dx : 0};
    }

private:
    double curveX(double t) const { return ((m_ax * t + m_bx) * t + m_cx) * t; }
    double slopeX(double t) const { return (3 * m_ax * t + 2 * m_bx) * t + m_cx; }

    double solveX(double x) const {
        double t = x;
        for (int i = 0; i < 8; ++i) { // Newton's method converges in a few steps on these curves
            const double error = curveX(t) - x;
            if (std::abs(error) < 1e-9)
                return t;
            const double slope = slopeX(t);
            if (std::abs(slope) < 1e-6)
                break;
            t -= error / slope;
        }
        double low = 0, high = 1; // bisection where the slope is too flat for Newton
        t = x;
        for (int i = 0; i < 60 && high - low > 1e-12; ++i) {
            (curveX(t) < x ? low : high) = t;
            t = (low + high) / 2;
        }
        return t;
    }

    double m_cx, m_bx, m_ax, m_cy, m_by, m_ay;
};

// The platform's standard ease-out and ease-in curves.
constexpr TimingBezier easeOutCurve(0, 0, 0.58, 1);
constexpr TimingBezier easeInCurve(0.42, 0, 1, 1);

} // namespace

Animation::Sample Animation::sample(double from, double to, double initialVelocity, double elapsed) const {
    if (m_curve == Curve::spring)
        return springSample(from, to, initialVelocity, elapsed);
    if (m_seconds <= 0 || elapsed >= m_seconds)
        return {to, 0, true};
    const double x = std::max(0.0, elapsed / m_seconds);
    const auto [progress, slope] = m_curve == Curve::linear   ? std::pair{x, 1.0}
                                   : m_curve == Curve::easeIn ? easeInCurve.at(x)
                                                              : easeOutCurve.at(x);
    return {from + (to - from) * progress, (to - from) * slope / m_seconds, false};
}

// Critically damped: x(t) = to + (d0 + (v0 + ω d0) t) e^(−ω t) with d0 = from − to, ω = 2π / response.
Animation::Sample Animation::springSample(double from, double to, double initialVelocity,
                                          double elapsed) const {
    const double omega = 2 * std::numbers::pi / std::max(m_seconds, 1e-6);
    const double d0 = from - to;
    const double b = initialVelocity + omega * d0;
    const double t = std::max(0.0, elapsed);
    const double decay = std::exp(-omega * t);
    const double displacement = (d0 + b * t) * decay;
    const double velocity = (initialVelocity - omega * b * t) * decay;
    if (std::abs(displacement) < restDistance && std::abs(velocity) < restSpeed)
        return {to, 0, true};
    return {to + displacement, velocity, false};
}

} // namespace tembrel
