/*
 * Checks how ImageInk finds where a picture has something drawn: an area is widened to strips
 * eight points high across the full width, and within them the ink is narrowed, strip by strip, to
 * the columns that hold a pixel that is not fully transparent. Pictures are inked in device
 * pixels, while areas and results are in points, so much of the table is about converting between
 * the two.
 */
#include "panel/views/ImageInk.h"

#include <QImage>
#include <QTest>
#include <vector>

using namespace tembrel;

namespace {

// A transparent image of `size` points at `ratio` with the given device pixels inked.
QImage imageWith(QSize size, qreal ratio, const std::vector<std::pair<QPoint, QRgb>>& inked) {
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // setPixel() counts in device pixels whatever ratio the image has been given.
    for (const auto& [at, pixel] : inked)
        image.setPixel(at, pixel);
    return image;
}

QRegion regionOf(const std::vector<QRect>& rects) {
    QRegion region;
    for (const QRect& rect : rects)
        region += rect;
    return region;
}

} // namespace

class TestImageInk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void areasGrowToWholeStripsAcrossTheWidth() {
        // Rows 9 and 10 lie in the strip from 8 to 15; rows 7 and 8 straddle a border and bring in
        // both strips; an area that is already whole stays as it is.
        QCOMPARE(ImageInk::strips(QRect(5, 9, 10, 2), 320), QRect(0, 8, 320, 8));
        QCOMPARE(ImageInk::strips(QRect(0, 7, 1, 2), 320), QRect(0, 0, 320, 16));
        QCOMPARE(ImageInk::strips(QRect(0, 0, 320, 8), 320), QRect(0, 0, 320, 8));
    }

    // Each inked pixel lies within the ink, which spans, strip by strip, no more than from the
    // first inked point column to the last.
    void theInkCoversEveryInkedPixelAndLittleElse() {
        const QRgb black = 0xff000000, faint = 0x01000000;
        struct Case {
            const char* name;
            QSize size;
            qreal ratio;
            std::vector<std::pair<QPoint, QRgb>> inked; // device pixels
            QRect scanned;
            std::vector<QRect> ink;
        };
        const QRect all(0, 0, 320, 24);
        // Columns and rows divide by the ratio, rounding down: at ratio 2, column 639 is point
        // 319, row 15 is point 7 in the first strip and row 16 is point 8 in the second. The span
        // from column 21 to 600 runs from point 10 to 300, so it is 300 - 10 + 1 = 291 wide. At
        // ratio 1.5 the strips come back whole though nothing is drawn.
        const std::vector<Case> cases{
            {"nothing drawn", {320, 24}, 2, {}, all, {}},
            {"the first pixel", {320, 24}, 2, {{{0, 0}, black}}, all, {{0, 0, 1, 8}}},
            {"the last pixel of a strip", {320, 24}, 2, {{{639, 15}, black}}, all, {{319, 0, 1, 8}}},
            {"the first row of the next strip", {320, 24}, 2, {{{100, 16}, black}}, all, {{50, 8, 1, 8}}},
            {"a nearly transparent pixel", {320, 24}, 2, {{{41, 47}, faint}}, all, {{20, 16, 1, 8}}},
            {"two pixels make one span",
             {320, 24},
             2,
             {{{21, 3}, black}, {{600, 12}, black}},
             all,
             {{10, 0, 291, 8}}},
            {"one span per strip",
             {320, 24},
             2,
             {{{21, 3}, black}, {{600, 40}, black}},
             all,
             {{10, 0, 1, 8}, {300, 16, 1, 8}}},
            {"at ratio 1",
             {320, 24},
             1,
             {{{5, 3}, black}, {{6, 9}, black}},
             all,
             {{5, 0, 1, 8}, {6, 8, 1, 8}}},
            {"a short last strip", {320, 20}, 2, {{{9, 39}, black}}, all, {{4, 16, 1, 4}}},
            {"only the strips asked for",
             {320, 24},
             2,
             {{{21, 3}, black}, {{30, 20}, black}},
             {0, 8, 320, 8},
             {{15, 8, 1, 8}}},
            {"at ratio 1.5 all of the strips", {320, 24}, 1.5, {}, {0, 8, 320, 8}, {{0, 8, 320, 8}}},
        };
        for (const Case& c : cases) {
            const QImage image = imageWith(c.size, c.ratio, c.inked);
            const QRegion ink = ImageInk::within(image, c.scanned);
            QVERIFY2(ink == regionOf(c.ink), c.name);
            for (const auto& [at, pixel] : c.inked) {
                const QPoint point(int(at.x() / c.ratio), int(at.y() / c.ratio));
                // Pixels outside the scanned strips are exempt. For the others this checks the
                // table as well: an expected rectangle written too small could match a wrong
                // result above, but would fail here.
                QVERIFY2(!c.scanned.contains(point) || ink.contains(point), c.name);
            }
        }
    }
};

QTEST_MAIN(TestImageInk)
#include "TestImageInk.moc"
