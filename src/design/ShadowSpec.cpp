/*
 * Expands one shadow description into stacked layers that share its opacity by weight; the weights
 * add up to 1.
 */
#include "design/ShadowSpec.h"

#include <cmath>

namespace tembrel::Constants {

std::array<ShadowLayer, ShadowSpec::layerCount> ShadowSpec::layers() const {
    const double smallestRadius = radius * layerRadiusRatios[0];
    const double length = std::hypot(offsetX, offsetY);
    // A zero offset has no direction, so the unit vector stays zero and spread then moves nothing.
    const double unitX = length > 0 ? offsetX / length : 0;
    const double unitY = length > 0 ? offsetY / length : 0;

    std::array<ShadowLayer, layerCount> result;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const double layerRadius = radius * layerRadiusRatios[i];
        // With radius 16, spread 0.5 and offset (0, 4), the largest layer is pushed 0.5 * (16 - 2)
        // = 7, ending at (0, 11).
        const double push = spread * (layerRadius - smallestRadius);
        result[i] = ShadowLayer{layerRadius, opacity * layerWeights[i], offsetX + unitX * push,
                                offsetY + unitY * push};
    }
    return result;
}

} // namespace tembrel::Constants
