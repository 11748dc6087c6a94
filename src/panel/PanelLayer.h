#pragma once

#include "design/Animation.h"
#include "model/FrameClock.h"

#include <functional>
#include <optional>

namespace tembrel {

// How the card is drawn: scaled about its anchored edge, and faded.
struct PanelPose {
    double scale = 1;
    double opacity = 1;

    friend bool operator==(const PanelPose&, const PanelPose&) = default;
};

// The panel's stand-in for a compositing layer: a model pose, and while a motion runs the
// presented pose that travels towards it one frame of the shared clock at a time. Every
// component of a motion follows the same curve, and the motion's completion runs once all
// of them have arrived. Main thread only.
class PanelLayer : private FrameClock::Client {
public:
    explicit PanelLayer(std::function<void()> onChange = {});
    ~PanelLayer();
    PanelLayer(const PanelLayer&) = delete;
    PanelLayer& operator=(const PanelLayer&) = delete;

    PanelPose model() const { return m_model; }
    // The pose on screen while a motion runs; nothing otherwise.
    std::optional<PanelPose> presentation() const;
    PanelPose presented() const { return presentation().value_or(m_model); }
    bool isAnimating() const { return m_motion.has_value(); }

    // Drops the running motion; its completion never runs.
    void removeAllAnimations();
    // Removes every motion and takes `pose` at once.
    void reset(PanelPose pose);
    // Makes `to` the model and moves the presented pose there from `from`, starting at rest.
    void animate(PanelPose from, PanelPose to, const Animation& animation, std::function<void()> completion);

private:
    struct Motion {
        PanelPose from;
        Animation animation;
        double startTime;
        std::function<void()> completion;
    };

    void advanceFrame(double now) override;
    PanelPose sample(const Motion& motion, double now, bool* finished) const;

    PanelPose m_model;
    std::optional<Motion> m_motion;
    std::function<void()> m_onChange;
};

} // namespace tembrel
