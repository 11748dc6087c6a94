#pragma once

#include "panel/views/PressAnimation.h"

namespace tembrel {

// A button that sinks by one point while the mouse button is down on it, and tells the
// views inside it that it is pressed, for those that draw their own pressed look.
class PressSink : public PressAnimation {
    Q_OBJECT

public:
    static constexpr double sinkDepth = 1;

    explicit PressSink(QWidget* host, HitTest hitTest = {});

    // How far the host's content is drawn below its place now.
    double offsetY() const { return sinkDepth * progress(); }

    // Whether the nearest sink on `widget` or its ancestors is pressed; false without one.
    static bool isPressed(const QWidget* widget);
};

} // namespace tembrel
