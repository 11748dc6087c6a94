/*
 * Pairs animations with a plainer substitute and picks one at each call, according to the shared
 * motion preference. The two functions at the end turn a spring's response time into physical
 * constants.
 */
#include "design/Motion.h"

#include "design/Constants.h"
#include "design/MotionPreferences.h"

#include <numbers>

namespace tembrel::Motion {

namespace {

// The full motion, or the plain fade that replaces it when the user asks for less motion.
Animation unlessReduced(Animation full, Animation reduced) {
    return MotionPreferences::shared().reduceMotion() ? reduced : full;
}

} // namespace

Animation standard() {
    return unlessReduced(Animation::spring(Constants::standardResponse),
                         Animation::easeOut(Constants::motionFadeDuration));
}

Animation hover() {
    return unlessReduced(Animation::spring(Constants::hoverResponse),
                         Animation::easeOut(Constants::hoverFadeDuration));
}

// The same with or without reduced motion.
Animation tapPress() {
    return Animation::easeOut(Constants::tapPressDuration);
}

Animation tapRelease() {
    return unlessReduced(Animation::spring(Constants::tapReleaseResponse),
                         Animation::easeOut(Constants::tapReleaseDuration));
}

Animation pulse() {
    return unlessReduced(Animation::spring(Constants::pulseResponse),
                         Animation::easeOut(Constants::pulseDuration));
}

Animation pinTransition() {
    return unlessReduced(Animation::spring(Constants::pinTransitionResponse),
                         Animation::easeOut(Constants::motionFadeDuration));
}

Animation pinMorph() {
    // With reduced motion the duration is zero, so there is not even a fade.
    return unlessReduced(Animation::linear(Constants::pinMorphDuration), Animation::easeOut(0));
}

double stiffness(double response) {
    const double omega = 2 * std::numbers::pi / response;
    return omega * omega;
}

// A ratio of 1 is critical damping; with a response of 0.5 it gives about 25.1.
double damping(double dampingRatio, double response) {
    return 2 * dampingRatio * (2 * std::numbers::pi / response);
}

} // namespace tembrel::Motion
