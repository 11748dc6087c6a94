/*
 * Drives one number through a motion sampled by elapsed time, so a late frame changes smoothness
 * but not timing. setTarget records the start of a motion and registers with the shared frame
 * clock, which calls advanceFrame until the sample says it is finished; setValue and the
 * destructor end it early.
 */
#include "design/AnimatedValue.h"

#include <cmath>

namespace tembrel {

AnimatedValue::AnimatedValue(double value, std::function<void()> onChange)
    : m_value(value), m_target(value), m_reported(value), m_onChange(std::move(onChange)) {}

AnimatedValue::~AnimatedValue() {
    if (m_animating)
        FrameClock::shared().remove(this);
}

void AnimatedValue::setTarget(double target, const Animation& animation) {
    if (animation.isImmediate()) {
        setValue(target);
        return;
    }
    if (m_animating ? (target == m_target && animation == m_animation) : target == m_value)
        return; // already there, or already on the way there in the same manner

    const double now = FrameClock::shared().now();
    if (m_animating) { // take up the motion where it is at this moment, not at the last frame
        const Animation::Sample current =
            m_animation.sample(m_from, m_target, m_initialVelocity, now - m_startTime);
        m_value = current.value;
        m_velocity = current.velocity;
    }
    m_from = m_value;
    m_initialVelocity = m_velocity;
    m_target = target;
    m_animation = animation;
    m_startTime = now;
    if (!m_animating) {
        m_animating = true;
        FrameClock::shared().add(this);
    }
}

void AnimatedValue::setValue(double value) {
    // Stopping comes first, so a motion under way ends here without a call to onSettled.
    stop();
    m_velocity = 0;
    m_target = value;
    if (value == m_value)
        return;
    m_value = value;
    m_reported = value;
    if (m_onChange)
        m_onChange();
}

void AnimatedValue::advanceFrame(double now) {
    const Animation::Sample sample =
        m_animation.sample(m_from, m_target, m_initialVelocity, now - m_startTime);
    m_value = sample.value;
    m_velocity = sample.velocity;
    // Stops before the callbacks run, so a setTarget made inside them sees the value at rest.
    if (sample.finished)
        stop();
    // Compares with the last reported value, not the last frame, so small steps add up until they
    // reach the reported step.
    if (!sample.finished && std::abs(m_value - m_reported) < m_reportedStep)
        return;
    m_reported = m_value;
    if (m_onChange)
        m_onChange();
    if (sample.finished && m_onSettled)
        m_onSettled();
}

void AnimatedValue::stop() {
    if (!m_animating)
        return;
    m_animating = false;
    FrameClock::shared().remove(this);
}

} // namespace tembrel
