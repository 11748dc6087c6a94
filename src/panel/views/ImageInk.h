#pragma once

#include <QRect>
#include <QRegion>

class QImage;

namespace tembrel {

// Where a premultiplied image holds ink (any pixel that is not fully transparent), in whole
// points of its logical coordinates, so that copying it can skip what is empty: a transparent
// pixel copied over another leaves it as it was. The image is cut into strips of `stripHeight`
// points across its width; of each strip, the span from its first to its last inked column.
// Few, wide rectangles: each copy has a cost of its own, whatever its size.
namespace ImageInk {

inline constexpr int stripHeight = 8;

// `area` grown to whole strips across `width`.
QRect strips(const QRect& area, int width);
// The ink within `strips` (a result of strips()); all of them when the image's pixel ratio is
// not a whole number, for then point columns do not fall on whole pixels.
QRegion within(const QImage& image, const QRect& strips);

} // namespace ImageInk

} // namespace tembrel
