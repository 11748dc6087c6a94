/*
 * Finds the parts of an image that are not fully transparent, as a region to which a copy can be
 * limited. An area is first widened to whole strips; the result is then clipped to the image and
 * scanned row by row, each strip with ink giving one rectangle. Scanning runs in device pixels,
 * input and output in logical points.
 */
#include "panel/views/ImageInk.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tembrel::ImageInk {

namespace {

// The first and one past the last inked pixel of `count`, or (count, 0) when there is none.
std::pair<int, int> inkedSpan(const QRgb* pixels, int count) {
    int first = 0;
    while (first < count && pixels[first] == 0)
        ++first;
    int end = count;
    while (end > first && pixels[end - 1] == 0)
        --end;
    return first < end ? std::pair(first, end) : std::pair(count, 0);
}

} // namespace

QRect strips(const QRect& area, int width) {
    const int top = std::max(0, area.top()) / stripHeight * stripHeight;
    // QRect's bottom is inclusive, so this is one past the last strip: rows 13 to 20 give 8 to 24.
    const int bottom = (std::max(0, area.bottom()) + stripHeight) / stripHeight * stripHeight;
    return {0, top, width, bottom - top};
}

QRegion within(const QImage& image, const QRect& strips) {
    const qreal exactRatio = image.devicePixelRatio();
    const int ratio = int(std::lround(exactRatio));
    // The ratio can round to 0, hence the floor of 1 before the test below.
    const QRect bounds =
        strips & QRect(0, 0, image.width() / std::max(ratio, 1), image.height() / std::max(ratio, 1));
    if (ratio < 1 || ratio != exactRatio || image.format() != QImage::Format_ARGB32_Premultiplied)
        return strips & QRect(QPoint(0, 0), image.deviceIndependentSize().toSize());
    std::vector<QRect> spans;
    for (int top = bounds.top(); top <= bounds.bottom(); top += stripHeight) {
        const int bottom = std::min(top + stripHeight, bounds.bottom() + 1);
        // A blank row's (count, 0) leaves a found span unchanged, and a wholly blank strip fails
        // first < end.
        int first = image.width(), end = 0;
        for (int y = top * ratio; y < bottom * ratio; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            const auto [lineFirst, lineEnd] = inkedSpan(line + bounds.left() * ratio, bounds.width() * ratio);
            first = std::min(first, lineFirst);
            end = std::max(end, lineEnd);
        }
        if (first < end) {
            const int left = bounds.left() + first / ratio;
            // Rounds outwards: at ratio 2, pixels 5 to 8 cover points 2 to 4, end excluded.
            const int right = bounds.left() + (end + ratio - 1) / ratio;
            spans.emplace_back(left, top, right - left, bottom - top);
        }
    }
    QRegion ink;
    ink.setRects(spans.data(), int(spans.size())); // one per strip, top to bottom
    return ink;
}

} // namespace tembrel::ImageInk
