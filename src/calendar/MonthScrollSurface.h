#pragma once

#include "model/MonthBlock.h"

#include <optional>

namespace tembrel {

// One month's view in the month list: its grid, or a skeleton of the same height.
class MonthSlot {
public:
    virtual ~MonthSlot() = default;
    // The grid when a block is given and real grids may be shown, the skeleton otherwise.
    virtual void show(int index, const std::optional<MonthBlock>& block, bool materializeRealBlocks) = 0;
    // Where the month sits in the document (y grows downwards from the top of January 1901).
    virtual void place(double topY, double height) = 0;
};

// What the month scroll coordinator needs of the scroll view: the viewport, its offset in the
// document, and new slot views.
class MonthScrollSurface {
public:
    virtual ~MonthScrollSurface() = default;
    virtual double viewportHeight() const = 0;
    virtual double offsetY() const = 0;
    // Moves the document at once, without animation, ending any easing of the user's own
    // scrolling. Every change of the offset, whoever made it, is reported to the coordinator.
    virtual void setOffsetY(double y) = 0;
    // A new slot view, owned by the surface for as long as it lives.
    virtual MonthSlot* createSlot() = 0;
};

} // namespace tembrel
