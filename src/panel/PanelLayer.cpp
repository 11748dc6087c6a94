/*
 * Moves scale and opacity towards the model pose, computing the shown values from elapsed time
 * whenever they are asked for. animate() registers with the shared clock, and each advanceFrame()
 * tells the owner through m_onChange. The registration and m_motion begin and end together.
 */
#include "panel/PanelLayer.h"

namespace tembrel {

PanelLayer::PanelLayer(std::function<void()> onChange) : m_onChange(std::move(onChange)) {}

PanelLayer::~PanelLayer() {
    if (m_motion)
        FrameClock::shared().remove(this);
}

std::optional<PanelPose> PanelLayer::presentation() const {
    if (!m_motion)
        return std::nullopt;
    bool finished = false;
    return sample(*m_motion, FrameClock::shared().now(), &finished);
}

void PanelLayer::removeAllAnimations() {
    if (!m_motion)
        return;
    // Cleared before the callback, so that the owner already reads the model pose there.
    m_motion.reset();
    FrameClock::shared().remove(this);
    if (m_onChange)
        m_onChange();
}

void PanelLayer::reset(PanelPose pose) {
    removeAllAnimations();
    if (pose == m_model)
        return;
    m_model = pose;
    if (m_onChange)
        m_onChange();
}

void PanelLayer::animate(PanelPose from, PanelPose to, const Animation& animation,
                         std::function<void()> completion) {
    m_model = to;
    // Replacing a running motion discards its completion uncalled.
    m_motion = Motion{from, animation, FrameClock::shared().now(), std::move(completion)};
    FrameClock::shared().add(this);
    if (m_onChange)
        m_onChange();
}

PanelPose PanelLayer::sample(const Motion& motion, double now, bool* finished) const {
    const double elapsed = now - motion.startTime;
    // The target is m_model, not a copy in the motion, so the model must stay put while one runs.
    const Animation::Sample scale = motion.animation.sample(motion.from.scale, m_model.scale, 0, elapsed);
    const Animation::Sample opacity =
        motion.animation.sample(motion.from.opacity, m_model.opacity, 0, elapsed);
    *finished = scale.finished && opacity.finished;
    return {scale.value, opacity.value};
}

void PanelLayer::advanceFrame(double now) {
    bool finished = false;
    sample(*m_motion, now, &finished);
    if (!finished) {
        if (m_onChange)
            m_onChange();
        return;
    }
    // Taken out before the reset destroys it, and called last so that it can start another motion.
    std::function<void()> completion = std::move(m_motion->completion);
    m_motion.reset();
    FrameClock::shared().remove(this);
    if (m_onChange)
        m_onChange();
    if (completion)
        completion();
}

} // namespace tembrel
