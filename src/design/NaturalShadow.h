#pragma once

#include "design/ShadowSpec.h"

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace tembrel {

// A soft shadow of a shape: the layers of `shadow`, each the shape filled with `color` at the
// layer's opacity, blurred by the layer's radius and moved by its offset. It is painted behind
// the shape, which it does not draw itself. Rendered shadows are kept by shape, size, device
// pixel ratio, transform and shadow geometry (its opacity is applied when drawing), so
// repainting an unchanged shadow is one image blit. Main thread only.
struct NaturalShadow {
    QPainterPath shape; // in the painter's coordinates
    Constants::ShadowSpec shadow;
    QColor color = Qt::black;

    void paint(QPainter& painter) const;

    // How far beyond its shape a shadow of `shadow` may darken anything, in points.
    static double reach(const Constants::ShadowSpec& shadow);

    // For tests and benchmarks: forget every rendered shadow, and how many were rendered.
    static void clearCache();
    static qint64 renderCount();
};

} // namespace tembrel
