#include "design/LatinFont.h"
#include "design/TrayDayIcon.h"

#include <QTest>

using namespace tembrel;

namespace {

int alpha(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y));
}

// Relative luminance of an sRGB colour (WCAG).
double luminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += alpha(image, x, y) == 255;
    return count;
}

// The number's ink in the middle columns of the icon, clear of a frame's rounded corners, and
// `inset` pixels from the top and bottom, clear of its outline: where the number is drawn or,
// in the filled style, cut out.
struct Digits {
    int height = 0;   // ink rows, top to bottom
    int area = 0;     // ink pixels
    int thinnest = 0; // the narrowest stroke across the middle row
};

Digits digits(const QImage& image, int inset, bool cutOut) {
    const auto isInk = [&](int x, int y) {
        return cutOut ? alpha(image, x, y) < 128 : alpha(image, x, y) >= 128;
    };
    const int left = int(image.width() * 0.3);
    const int right = int(image.width() * 0.7);
    Digits found;
    int top = -1;
    int bottom = -1;
    for (int y = inset; y < image.height() - inset; ++y) {
        for (int x = left; x < right; ++x) {
            if (!isInk(x, y))
                continue;
            top = top < 0 ? y : top;
            bottom = y;
            ++found.area;
        }
    }
    if (top < 0)
        return found;
    found.height = bottom - top + 1;
    const int middle = (top + bottom) / 2;
    int run = 0;
    found.thinnest = image.width();
    for (int x = 0; x <= image.width(); ++x) {
        if (x < image.width() && x >= inset && x < image.width() - inset && isInk(x, middle)) {
            ++run;
        } else if (run > 0) {
            found.thinnest = std::min(found.thinnest, run);
            run = 0;
        }
    }
    return found;
}

// The clear margin on each side of the number, in pixels: in the outlined style the clear
// pixels between the number's ink and the outline's, in the filled style the fill between the
// cut-out number and the clear ground around the square. The number is told from the frame by
// connection (ink not joined to the outline; clear pixels not joined to the ground), so a
// number that touches its frame has no margins at all.
struct Margins {
    int left = 0, right = 0, top = 0, bottom = 0;
    int least() const { return std::min({left, right, top, bottom}); }
};

Margins margins(const QImage& image, bool cutOut) {
    const int w = image.width();
    const int h = image.height();
    const auto isInk = [&](int x, int y) { return alpha(image, x, y) >= 128; };
    // The frame's part: the ground around the square, or the outline met first from the left.
    std::vector<bool> frame(std::size_t(w * h), false);
    std::vector<std::pair<int, int>> todo;
    if (cutOut)
        todo.emplace_back(0, 0);
    for (int x = 0; !cutOut && x < w && todo.empty(); ++x)
        if (isInk(x, h / 2))
            todo.emplace_back(x, h / 2);
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= w || y >= h || frame[std::size_t(y * w + x)] || isInk(x, y) == cutOut)
            continue;
        frame[std::size_t(y * w + x)] = true;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    const auto isFrame = [&](int x, int y) { return bool(frame[std::size_t(y * w + x)]); };
    const auto isNumber = [&](int x, int y) { return !isFrame(x, y) && isInk(x, y) != cutOut; };
    // From the number's outermost pixel on a line outwards, the pixels before the frame's part.
    const auto gap = [&](auto at, int from, int step, int end) {
        int count = 0;
        for (int i = from + step; i != end && !isFrame(at(i).first, at(i).second); i += step)
            ++count;
        return count;
    };
    // Over every line (row or column) that holds some of the number: the least gaps before it
    // and after it; none when there is no number.
    const auto leastGaps = [&](int lines, int length, auto at) {
        std::pair<int, int> least{length, length};
        bool any = false;
        for (int line = 0; line < lines; ++line) {
            const auto pixel = [&](int i) { return at(line, i); };
            int first = -1, last = -1;
            for (int i = 0; i < length; ++i)
                if (isNumber(pixel(i).first, pixel(i).second)) {
                    first = first < 0 ? i : first;
                    last = i;
                }
            if (first < 0)
                continue;
            any = true;
            least.first = std::min(least.first, gap(pixel, first, -1, -1));
            least.second = std::min(least.second, gap(pixel, last, 1, length));
        }
        return any ? least : std::pair<int, int>{};
    };
    const auto [left, right] = leastGaps(h, w, [](int y, int x) { return std::make_pair(x, y); });
    const auto [top, bottom] = leastGaps(w, h, [](int x, int y) { return std::make_pair(x, y); });
    return {left, right, top, bottom};
}

} // namespace

class TestTrayDayIcon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

    void squareAtTheRequestedSize_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("16") << 16 << 1.0;
        QTest::newRow("22") << 22 << 1.0;
        QTest::newRow("22@2x") << 22 << 2.0;
        QTest::newRow("24") << 24 << 1.0;
        QTest::newRow("48") << 48 << 1.0;
    }
    void squareAtTheRequestedSize() {
        QFETCH(int, side);
        QFETCH(qreal, ratio);
        const QIcon icon = TrayDayIcon::icon(30, MenuBarStyle::filled);
        const QPixmap pixmap = icon.pixmap(QSize(side, side), ratio);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(pixmap.size(), QSize(side, side) * ratio);
        QImage expected = TrayDayIcon::image(30, MenuBarStyle::filled, int(side * ratio));
        expected.setDevicePixelRatio(ratio);
        QCOMPARE(pixmap.toImage(), expected);
    }

    // Where the outlined icon draws the digits, the filled one is clear: the panel shows
    // through the number.
    void filledCutsTheDigitsOut() {
        for (int day : {1, 8, 30}) {
            const QImage filled = TrayDayIcon::image(day, MenuBarStyle::filled, 32);
            const QImage outlined = TrayDayIcon::image(day, MenuBarStyle::outlined, 32);
            int digitPixels = 0;
            for (int y = 6; y < 26; ++y) {
                for (int x = 6; x < 26; ++x) {
                    if (alpha(outlined, x, y) == 255) {
                        ++digitPixels;
                        QCOMPARE(alpha(filled, x, y), 0);
                    } else if (alpha(outlined, x, y) == 0) {
                        QCOMPARE(alpha(filled, x, y), 255);
                    }
                }
            }
            QVERIFY2(digitPixels > 10, qPrintable(QString::number(day)));
            QCOMPARE(alpha(filled, 16, 3), 255); // the fill above the number
            QCOMPARE(alpha(filled, 0, 0), 0);    // rounded corner
        }
    }

    void outlinedFrameAndPlainNumber() {
        const QImage outlined = TrayDayIcon::image(30, MenuBarStyle::outlined, 32);
        QCOMPARE(alpha(outlined, 16, 2), 255); // the frame
        QCOMPARE(alpha(outlined, 16, 5), 0);   // between frame and number
        QCOMPARE(alpha(outlined, 0, 0), 0);

        const QImage plain = TrayDayIcon::image(30, MenuBarStyle::plain, 32);
        QCOMPARE(alpha(plain, 16, 2), 0); // no frame
        QVERIFY(opaquePixels(plain) > opaquePixels(TrayDayIcon::image(30, MenuBarStyle::filled, 32)) / 4);
        // Each day draws its own number.
        QVERIFY(plain != TrayDayIcon::image(31, MenuBarStyle::plain, 32));
    }

    // At tray sizes the outlined and plain numbers, ink on a clear ground, are at least as tall
    // as the filled style's cut-out number, carry a fifth more ink and have strokes at least as
    // thick, two pixels or more.
    void smallOutlinedAndPlainNumbersHoldTheirOwn_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("day");
        for (int side : {16, 20, 22, 24})
            for (int day : {11, 28})
                QTest::addRow("%d px, day %d", side, day) << side << day;
    }
    void smallOutlinedAndPlainNumbersHoldTheirOwn() {
        QFETCH(int, side);
        QFETCH(int, day);
        // Clear of the frame and its outline.
        const int inset = int(std::ceil(side * 0.04 + std::max(1.5, side * 0.09)));
        const Digits filled = digits(TrayDayIcon::image(day, MenuBarStyle::filled, side), inset, true);
        const Digits outlined = digits(TrayDayIcon::image(day, MenuBarStyle::outlined, side), inset, false);
        const Digits plain = digits(TrayDayIcon::image(day, MenuBarStyle::plain, side), 0, false);
        const QString figures = QStringLiteral("filled, outlined, plain: height %1, %2, %3; ink %4, %5, %6; "
                                               "thinnest %7, %8, %9")
                                    .arg(filled.height)
                                    .arg(outlined.height)
                                    .arg(plain.height)
                                    .arg(filled.area)
                                    .arg(outlined.area)
                                    .arg(plain.area)
                                    .arg(filled.thinnest)
                                    .arg(outlined.thinnest)
                                    .arg(plain.thinnest);
        qInfo().noquote() << figures;
        QVERIFY2(outlined.height >= filled.height && plain.height >= outlined.height, qPrintable(figures));
        for (const Digits& drawn : {outlined, plain}) {
            QVERIFY2(drawn.area >= filled.area * 1.2, qPrintable(figures));
            QVERIFY2(drawn.thinnest >= filled.thinnest, qPrintable(figures));
            QVERIFY2(drawn.thinnest >= 2, qPrintable(figures));
        }
    }

    // At tray sizes the outlined number keeps clear of its outline on every side by at least the
    // margin the filled style's number keeps inside its square (the least of all days there).
    void outlinedNumberKeepsClearOfItsFrame_data() {
        QTest::addColumn<int>("side");
        for (int side = 16; side <= 24; ++side)
            QTest::addRow("%d px", side) << side;
    }
    void outlinedNumberKeepsClearOfItsFrame() {
        QFETCH(int, side);
        int filled = side;
        for (int day = 1; day <= 31; ++day)
            filled =
                std::min(filled, margins(TrayDayIcon::image(day, MenuBarStyle::filled, side), true).least());
        QVERIFY2(filled >= 2, qPrintable(QString::number(filled)));
        for (int day = 1; day <= 31; ++day) {
            const Margins outlined = margins(TrayDayIcon::image(day, MenuBarStyle::outlined, side), false);
            QVERIFY2(outlined.least() >= filled,
                     qPrintable(QStringLiteral("day %1: left %2, right %3, top %4, "
                                               "bottom %5; filled %6")
                                    .arg(day)
                                    .arg(outlined.left)
                                    .arg(outlined.right)
                                    .arg(outlined.top)
                                    .arg(outlined.bottom)
                                    .arg(filled)));
        }
    }

    void legibleOnLightAndDarkPanels() {
        const QImage plain = TrayDayIcon::image(28, MenuBarStyle::plain, 32);
        QColor ink;
        for (int y = 0; y < plain.height() && !ink.isValid(); ++y)
            for (int x = 0; x < plain.width() && !ink.isValid(); ++x)
                if (alpha(plain, x, y) == 255)
                    ink = plain.pixelColor(x, y);
        QVERIFY(ink.isValid());
        const double lightness = luminance(ink);
        QVERIFY((1.05 / (lightness + 0.05)) >= 4.5); // on white
        QVERIFY(((lightness + 0.05) / 0.05) >= 4.5); // on black
    }
};

QTEST_MAIN(TestTrayDayIcon)
#include "TestTrayDayIcon.moc"
