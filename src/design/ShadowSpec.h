#pragma once

#include "design/ShadowLayer.h"

#include <array>

namespace tembrel::Constants {

// A soft shadow described once and drawn as four stacked layers whose blur radii
// double from one to the next; the largest layer carries most of the darkness.
struct ShadowSpec {
    static constexpr int layerCount = 4;
    static constexpr std::array<double, layerCount> layerRadiusRatios{0.125, 0.25, 0.5, 1.0};
    static constexpr std::array<double, layerCount> layerWeights{0.06, 0.04, 0.05, 0.85};

    double opacity;
    double radius;
    double offsetX = 0;
    double offsetY = 0; // positive = downwards on screen
    // How far each larger layer is pushed further along the offset direction,
    // per point of extra radius.
    double spread = 0;

    // Smallest layer first.
    std::array<ShadowLayer, layerCount> layers() const;
};

} // namespace tembrel::Constants
