#pragma once

namespace tembrel {

// One drawn layer of a soft shadow; a ShadowSpec expands into four of them.
struct ShadowLayer {
    double radius = 0;
    double opacity = 0;
    double offsetX = 0;
    double offsetY = 0;

    friend bool operator==(const ShadowLayer&, const ShadowLayer&) = default;
};

} // namespace tembrel
