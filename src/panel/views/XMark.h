#pragma once

#include <QPointF>

class QPainter;

namespace tembrel {

// The white cross of the title bar's close button: two capsules crossed at right angles.
struct XMark {
    static constexpr double barLength = 6;
    static constexpr double barThickness = 1.2;

    static void paint(QPainter& painter, QPointF centre);
};

} // namespace tembrel
