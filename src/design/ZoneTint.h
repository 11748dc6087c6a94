#pragma once

#include "design/ColorScheme.h"

#include <QColor>

namespace tembrel::Constants {

// Strength of the white veil over one zone of the panel, per appearance.
struct ZoneTint {
    double opacity;     // light (and unknown) appearance
    double darkOpacity; // dark appearance

    constexpr double opacityFor(OptionalColorScheme scheme) const {
        return isDark(scheme) ? darkOpacity : opacity;
    }

    QColor veilColor(OptionalColorScheme scheme) const {
        return QColor::fromRgbF(1.0f, 1.0f, 1.0f, static_cast<float>(opacityFor(scheme)));
    }
};

} // namespace tembrel::Constants
