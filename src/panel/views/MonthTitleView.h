#pragma once

#include "design/ColorScheme.h"

#include <QString>

class QPainter;

namespace tembrel {

// A month's title row ("2026-12"), left-aligned in the grid's padding, never truncated.
struct MonthTitleView {
    QString title;

    // Paints the row with its top-left corner at the painter's origin.
    void paint(QPainter& painter, double width, ColorScheme scheme) const;
};

} // namespace tembrel
