#pragma once

namespace tembrel {

// How a value travels to a new target: a critically damped spring of a given response, or an
// ease-out, ease-in or linear timing curve of a given duration. A timing curve of duration 0 is an
// immediate change.
class Animation {
public:
    enum class Curve { spring, easeOut, easeIn, linear };

    // Where the value is `elapsed` seconds into a motion from `from` to `to` that started with
    // velocity `initialVelocity` (only springs carry velocity over).
    struct Sample {
        double value;
        double velocity;
        bool finished; // the value is exactly `to` and stays there
    };

    static constexpr Animation spring(double response) { return {Curve::spring, response}; }
    static constexpr Animation easeOut(double duration) { return {Curve::easeOut, duration}; }
    static constexpr Animation easeIn(double duration) { return {Curve::easeIn, duration}; }
    static constexpr Animation linear(double duration) { return {Curve::linear, duration}; }

    constexpr Curve curve() const { return m_curve; }
    // Spring response, or the duration of a timing curve, in seconds.
    constexpr double seconds() const { return m_seconds; }
    constexpr bool isImmediate() const { return m_curve != Curve::spring && m_seconds <= 0; }

    Sample sample(double from, double to, double initialVelocity, double elapsed) const;

    friend constexpr bool operator==(const Animation&, const Animation&) = default;

private:
    constexpr Animation(Curve curve, double seconds) : m_curve(curve), m_seconds(seconds) {}

    Sample springSample(double from, double to, double initialVelocity, double elapsed) const;

    Curve m_curve;
    double m_seconds;
};

} // namespace tembrel
