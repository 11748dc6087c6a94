#pragma once

#include "design/Animation.h"

// The named animations of the interface. Each is read afresh, so a change of the reduce-motion
// preference applies to the next animation that starts.
namespace tembrel::Motion {

Animation standard();
Animation hover();
Animation tapPress();
Animation tapRelease();
Animation pulse();
Animation pinTransition();
Animation pinMorph();

// Spring constants of a unit mass for a response in seconds.
double stiffness(double response);
double damping(double dampingRatio, double response);

} // namespace tembrel::Motion
