#pragma once

#include "design/Animation.h"
#include "model/FrameClock.h"

#include <functional>

namespace tembrel {

// A number that moves to its target under an Animation, one frame of the shared clock at a
// time, and calls `onChange` after every change so that its view can repaint. A new target
// while moving starts from where the value is, keeping its speed under a spring.
class AnimatedValue : private FrameClock::Client {
public:
    explicit AnimatedValue(double value = 0, std::function<void()> onChange = {});
    ~AnimatedValue();
    AnimatedValue(const AnimatedValue&) = delete;
    AnimatedValue& operator=(const AnimatedValue&) = delete;

    double value() const { return m_value; }
    double target() const { return m_target; }
    bool isAnimating() const { return m_animating; }

    void setTarget(double target, const Animation& animation);
    // Jumps without animation.
    void setValue(double value);

    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }
    // Frames that move the value less than `step` from where it was last reported are not
    // reported, for a view that would draw them alike; coming to rest always is. 0, the
    // default, reports every frame.
    void setReportedStep(double step) { m_reportedStep = step; }
    // Called once each time a motion comes to rest on its target.
    void setOnSettled(std::function<void()> onSettled) { m_onSettled = std::move(onSettled); }

private:
    void advanceFrame(double now) override;
    void stop();

    double m_value;
    double m_target;
    double m_velocity = 0;
    bool m_animating = false;
    // The motion under way.
    Animation m_animation = Animation::easeOut(0);
    double m_from = 0;
    double m_initialVelocity = 0;
    double m_startTime = 0;
    double m_reportedStep = 0;
    double m_reported; // the value onChange last told of
    std::function<void()> m_onChange;
    std::function<void()> m_onSettled;
};

} // namespace tembrel
