#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace tembrel {

// A glowing outline of a shape: a wide, blurred, translucent stroke in the glow colour under a
// thin white stroke.
struct DragSelectionOutline {
    QPainterPath shape;
    double lineWidth = 2;
    double glowSpread = 20;
    double glowBlur = 15;
    double glowStrength = 0.35;
    QColor strokeColor = Qt::white;
    QColor glowColor = QColor::fromRgbF(0.502f, 0.565f, 1.0f, 1.0f);

    void paint(QPainter& painter) const;
};

} // namespace tembrel
