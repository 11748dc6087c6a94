#pragma once

#include "design/ColorScheme.h"

#include <QRectF>

class QPainter;

namespace tembrel {

// The quiet stand-in for a month whose grid is not shown: its title and one faint rounded
// block exactly as tall as the week rows it stands for, so nothing moves when the grid arrives.
struct SkeletonMonthView {
    static constexpr double blockRadius = 12;

    int index = 0; // the month index

    // The title row and the block, without the gap below the month.
    double height() const;
    QRectF blockRect() const;
    // Paints with the month's top-left corner at the painter's origin.
    void paint(QPainter& painter, ColorScheme scheme) const;
};

} // namespace tembrel
