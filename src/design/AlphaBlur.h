#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tembrel {

// An 8-bit coverage mask, rows packed without padding.
struct AlphaPlane {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> data;

    uint8_t* row(int y) { return data.data() + size_t(y) * size_t(width); }
    const uint8_t* row(int y) const { return data.data() + size_t(y) * size_t(width); }
};

// Radii of the three boxes whose succession has the variance of a Gaussian of deviation sigma.
std::array<int, 3> gaussianBoxRadii(double sigma);

// Blurs the mask in place with a Gaussian of standard deviation `sigma` pixels, approximated
// by three box blurs in each direction; what lies outside counts as empty. Rows that repeat
// the row above, and stretches of a row that do not change, cost a copy rather than a sum, so
// large simple shapes blur in little more than the time it takes to copy them.
void gaussianBlurAlpha(AlphaPlane& mask, double sigma);

} // namespace tembrel
