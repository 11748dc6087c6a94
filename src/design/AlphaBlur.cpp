/*
 * Approximates a Gaussian blur with repeated box averages, three along the rows and then three
 * along the columns. gaussianBlurAlpha derives the radii once and passes the image back and forth
 * between two buffers. In each direction boxPass decides which items can copy a value and which
 * need a sliding sum, and its callers supply the comparing, copying and summing as callbacks. An
 * item is a pixel in the horizontal pass and a whole row in the vertical one.
 */
#include "design/AlphaBlur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tembrel {

namespace {

constexpr int boxCount = 3;

} // namespace

// A box of odd width w has variance (w² - 1) / 12, and variances add up. The ideal width is rarely
// an odd integer, so the odd widths on either side of it are mixed. Sigma 1 gives an ideal of
// 2.24, widths 1 and 3, and m = 0.75, rounded to one narrow box: radii 0, 1, 1.
std::array<int, 3> gaussianBoxRadii(double sigma) {
    const double ideal = std::sqrt(12 * sigma * sigma / boxCount + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - boxCount * lower * lower - 4 * boxCount * lower - 3 * boxCount) /
                     (-4.0 * lower - 4);
    const int lowerCount = int(std::lround(m));
    std::array<int, boxCount> radii{};
    for (int i = 0; i < boxCount; ++i)
        radii[size_t(i)] = ((i < lowerCount ? lower : upper) - 1) / 2;
    return radii;
}

namespace {

// Fixed-point reciprocal of a box's width, so that a box average is a multiply and a shift.
struct BoxScale {
    explicit BoxScale(int radius) : multiplier((1u << 16) / uint32_t(2 * radius + 1)) {}
    // The multiplier is rounded down, so the product stays within 255 * 65536 and fits 32 bits;
    // the added half rounds to nearest. At radius 1 a sum of 765 times 21845 comes back as 255.
    uint8_t operator()(uint32_t sum) const { return uint8_t((sum * multiplier + (1u << 15)) >> 16); }
    uint32_t multiplier;
};

// A stretch [begin, end) of equal items. A stretch of zeros at either edge reaches on forever,
// since the outside counts as empty.
struct Run {
    long begin, end;
};

// Items whose box of `radius` lies inside one run just take its value; the others, gathered in
// stretches, are summed with a sliding window. `same(i)`: item i equals item i − 1;
// `isZero(i)`: item i is empty; `fill(first, from, to)`: items [from, to) take item first's
// value; `sum(from, to)`: items [from, to) are box sums.
template <typename Same, typename IsZero, typename Fill, typename Sum>
void boxPass(int count, int radius, Same same, IsZero isZero, Fill fill, Sum sum) {
    constexpr long far = 1L << 40;
    std::vector<Run> runs;
    for (int i = 0; i < count; ++i) {
        if (i == 0 || !same(i))
            runs.push_back({i, i + 1});
        else
            runs.back().end = i + 1;
    }
    long pending = -1; // start of the stretch still to be summed
    for (size_t k = 0; k < runs.size(); ++k) {
        const Run& run = runs[k];
        const bool zero = isZero(int(run.begin));
        // A run of zeros at an edge is extended past it, so its outer items copy instead of being
        // summed; a non-zero run at an edge still blends with the empty outside.
        const long reachBegin = (k == 0 && zero) ? -far : run.begin;
        const long reachEnd = (k + 1 == runs.size() && zero) ? far : run.end;
        // At radius 3 a run [10, 30) has the inner part [13, 27): item 13 reads 10 to 16 and item
        // 26 reads 23 to 29.
        const long innerBegin = std::max(run.begin, reachBegin + radius);
        const long innerEnd = std::min(run.end, reachEnd - radius);
        // A run too short for a whole box joins the waiting stretch, which grows until a run with
        // an inner part ends it.
        if (innerBegin >= innerEnd) {
            if (pending < 0)
                pending = run.begin;
            continue;
        }
        if (pending < 0 && innerBegin > run.begin)
            pending = run.begin;
        if (pending >= 0)
            sum(int(pending), int(innerBegin));
        pending = innerEnd < run.end ? innerEnd : -1;
        fill(int(run.begin), int(innerBegin), int(innerEnd));
    }
    if (pending >= 0)
        sum(int(pending), count);
}

bool sameRows(const AlphaPlane& plane, int y) {
    return std::memcmp(plane.row(y), plane.row(y - 1), size_t(plane.width)) == 0;
}

bool zeroRow(const AlphaPlane& plane, int y) {
    const uint8_t* r = plane.row(y);
    return std::all_of(r, r + plane.width, [](uint8_t v) { return v == 0; });
}

void horizontalBox(const AlphaPlane& in, AlphaPlane& out, int radius) {
    const BoxScale scale(radius);
    const int width = in.width;
    for (int y = 0; y < in.height; ++y) {
        uint8_t* target = out.row(y);
        // Equal input rows blur to equal output rows, so the row just written above is copied.
        if (y > 0 && sameRows(in, y)) {
            std::memcpy(target, out.row(y - 1), size_t(width));
            continue;
        }
        const uint8_t* source = in.row(y);
        boxPass(
            width, radius, [&](int x) { return source[x] == source[x - 1]; },
            [&](int x) { return source[x] == 0; },
            [&](int first, int from, int to) {
                std::memset(target + from, source[first], size_t(to - from));
            },
            [&](int from, int to) {
                const auto at = [&](long x) -> uint32_t { return x >= 0 && x < width ? source[x] : 0; };
                uint32_t sum = 0;
                for (long x = from - radius; x <= from + radius; ++x)
                    sum += at(x);
                for (int x = from; x < to; ++x) {
                    target[x] = scale(sum);
                    sum += at(x + radius + 1);
                    sum -= at(x - radius);
                }
            });
    }
}

void verticalBox(const AlphaPlane& in, AlphaPlane& out, int radius) {
    const BoxScale scale(radius);
    const size_t width = size_t(in.width);
    // One running sum per column lets the window slide down by whole rows, adding and subtracting
    // a row at a time.
    std::vector<uint32_t> sums(width);
    const auto add = [&](long y, bool plus) {
        if (y < 0 || y >= in.height)
            return;
        const uint8_t* r = in.row(int(y));
        if (plus)
            for (size_t x = 0; x < width; ++x)
                sums[x] += r[x];
        else
            for (size_t x = 0; x < width; ++x)
                sums[x] -= r[x];
    };
    boxPass(
        in.height, radius, [&](int y) { return sameRows(in, y); }, [&](int y) { return zeroRow(in, y); },
        [&](int first, int from, int to) {
            for (int y = from; y < to; ++y)
                std::memcpy(out.row(y), in.row(first), width);
        },
        [&](int from, int to) {
            std::fill(sums.begin(), sums.end(), 0u);
            for (long y = from - radius; y <= from + radius; ++y)
                add(y, true);
            for (int y = from; y < to; ++y) {
                uint8_t* target = out.row(y);
                for (size_t x = 0; x < width; ++x)
                    target[x] = scale(sums[x]);
                add(y + radius + 1, true);
                add(y - radius, false);
            }
        });
}

} // namespace

void gaussianBlurAlpha(AlphaPlane& mask, double sigma) {
    if (mask.width <= 0 || mask.height <= 0 || sigma <= 0)
        return;
    // A pass reads neighbours of pixels it has already written, so it needs a separate target.
    AlphaPlane other{mask.width, mask.height, std::vector<uint8_t>(mask.data.size())};
    AlphaPlane* from = &mask;
    AlphaPlane* to = &other;
    const auto radii = gaussianBoxRadii(sigma);
    for (int pass = 0; pass < 2 * boxCount; ++pass) {
        const int radius = radii[size_t(pass % boxCount)];
        // A box of width 1 changes nothing, so the pass is skipped together with its swap, and
        // from still points at the newest image.
        if (radius == 0)
            continue;
        if (pass < boxCount)
            horizontalBox(*from, *to, radius);
        else
            verticalBox(*from, *to, radius);
        std::swap(from, to);
    }
    if (from != &mask)
        mask.data.swap(other.data);
}

} // namespace tembrel
