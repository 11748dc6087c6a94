/*
 * Checks one calendar day cell by feeding it inputs, then reading back its state values and the
 * pixels it paints. Helpers build January 2026 days, draw the cell into an off-screen picture and
 * measure that picture; the tests look for known colours in fixed rectangles or compare whole
 * pictures. A cell shows its first inputs at once, while a later change on the same day may
 * animate, so tests wait for the animation to settle before drawing. The motion setting and the
 * cache of shaped text are shared by the whole process, so they are reset between tests or cases.
 */
#include "Pixels.h"
#include "design/Constants.h"
#include "design/LatinFont.h"
#include "design/MotionPreferences.h"
#include "panel/views/DayCellView.h"
#include "panel/views/RangeTrackShape.h"
#include "panel/views/ShapedLineCache.h"

#include <QTest>
#include <algorithm>

using namespace tembrel;
namespace Tone = Constants::Tone;

namespace {

// Stands in for the desktop's settings: the reader installed in initTestCase() returns a copy of
// it. It lives at namespace scope so that the reader needs no capture.
AccessibilityOptions desktop;

// The field is written before refresh(), so a read made during the refresh already gets the new
// value.
void setReduceMotion(bool on) {
    desktop.reduceMotion = on;
    MotionPreferences::shared().refresh();
}

// 2026-01-07 is a Wednesday, 2026-01-10 a Saturday.
DayInfo day(int dayOfMonth, bool isToday = false, bool isHoliday = false, bool isWorkday = false) {
    // Qt counts weekdays from Monday as 1, so the test for 6 or more picks Saturday and Sunday:
    // the 7th gives 3 (no weekend), the 10th gives 6 (weekend). The day must lie between 1 and 31
    // to be a valid January date.
    const QDate date(2026, 1, dayOfMonth);
    return DayInfo::real(0, Date::dayStart(date), dayOfMonth, isToday, date.dayOfWeek() >= 6,
                         QStringLiteral("十九"), std::nullopt, std::nullopt, isHoliday, isWorkday);
}

// 2026-01-10 under its lunar text, the one the grid gives it.
DayInfo dayWithLunarText(int dayOfMonth, bool isToday, const QString& lunarText) {
    // Only the text is replaced; the weekend flag still follows from the date, and the holiday
    // flags stay false until a caller sets them.
    DayInfo info = day(dayOfMonth, isToday);
    info.lunarText = lunarText;
    return info;
}

// Painting may reach past the cell's box, so each picture has this border on all sides. Rectangles
// that sample a picture must add it to the cell's own coordinates.
constexpr double margin = DayCellView::overflowMargin;

// The cell with its overflow, the box at (margin, margin), at a pixel ratio.
QImage renderAt(const DayCellView& cell, ColorScheme scheme, double ratio) {
    // The size is in logical units and becomes device pixels by the ratio: at ratio 2 the picture
    // has twice as many pixels each way. Setting the same ratio on the image lets the painter go
    // on working in logical units.
    const QSizeF size(Constants::columnPitch + 2 * margin, Constants::rowBoxHeight + 2 * margin);
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels. Clearing it also leaves the ground transparent, so what
    // is not painted has alpha 0.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(margin, margin);
    cell.paint(painter, scheme);
    return image;
}

// The same at the panel's pixel ratio.
QImage render(const DayCellView& cell, ColorScheme scheme = ColorScheme::light) {
    return renderAt(cell, scheme, test::pixelRatio);
}

// The largest pulse scale seen until the pulse is over (or two seconds have passed).
double largestSwell(const DayCellView& cell) {
    // Starts at 1, the scale at rest, which doubles as the sign that no swell has been seen yet.
    // The loop waits through that state, then ends once the scale is back at 1: samples 1, 1.08,
    // 1.15, 1.05, 1 return 1.15. With no pulse at all it uses up its 200 waits of 10 ms and
    // returns 1. Sampling can miss the true peak, so callers check a range.
    double largest = 1;
    for (int i = 0; i < 200 && (largest == 1 || cell.pulseScale() > 1); ++i) {
        QTest::qWait(10);
        largest = std::max(largest, cell.pulseScale());
    }
    return largest;
}

// How a face's two lines lie, in pixel rows of the middle of the face where the disc has no
// edge: the clear rows between the head line and the subtext line (0 when they touch), and the
// subtext line's ink height.
struct FaceLines {
    int gap = 0;
    int subtextHeight = 0;
};

// Marks each pixel row of a window 18 wide and 28 high around the box's centre as ink or clear,
// then takes the longest clear run between the first and last ink rows as the gap. Everything
// below that gap counts as the subtext line.
FaceLines faceLines(const QImage& image) {
    const double ratio = image.devicePixelRatio();
    const QPointF centre(margin + Constants::columnPitch / 2, margin + Constants::rowBoxHeight / 2);
    const int left = int((centre.x() - 9) * ratio);
    const int right = int((centre.x() + 9) * ratio);
    const int top = int((centre.y() - 14) * ratio);
    const int bottom = int((centre.y() + 14) * ratio);
    // The ground is read from the middle of the window's top row, so no text may reach that pixel;
    // otherwise ink and ground would swap roles.
    const QColor ground = image.pixelColor(int(centre.x() * ratio), top);
    std::vector<bool> ink;
    for (int y = top; y <= bottom; ++y) {
        bool any = false;
        for (int x = left; x <= right && !any; ++x) {
            const QColor found = image.pixelColor(x, y);
            // Alpha has its own check because the ground may be transparent, where a glyph shows
            // itself by its opacity.
            any = !test::near(found, ground, 60) || std::abs(found.alpha() - ground.alpha()) > 60;
        }
        ink.push_back(any);
    }
    const auto first = std::find(ink.begin(), ink.end(), true);
    // The reverse search's base() is one past the last ink row. In a picture without ink, first is
    // the end and last the beginning, so the loop below does not run and both results stay 0.
    const auto last = std::find(ink.rbegin(), ink.rend(), true).base();
    FaceLines lines;
    auto subtextTop = last;
    int run = 0;
    // For rows ink, ink, clear, clear, clear, ink, ink the run grows to 3 at index 4, so the gap
    // is 3, the subtext starts at index 5 and its height is 7 - 5 = 2. A shorter clear run inside
    // a glyph loses to the longer one; of equal runs the first wins. Without a clear row the
    // height is 0.
    for (auto it = first; it < last; ++it) {
        run = *it ? 0 : run + 1;
        if (run > lines.gap) {
            lines.gap = run;
            subtextTop = it + 1;
        }
    }
    lines.subtextHeight = int(last - subtextTop);
    return lines;
}

// Around the corner mark, outside the face's disc.
const QRectF markArea(margin + 33, margin - 2, 12, 12);
// The face square's top-leading corner, where an anniversary's dot sits.
const QRectF anniversaryArea(margin + Constants::faceInsetH, margin + Constants::faceInsetV, 7, 7);
// The strip under the face, where the event dots sit (and nothing else draws).
const QRectF dotStrip(margin, margin + Constants::faceInsetV + Constants::faceSide, Constants::columnPitch,
                      6);

// Adds the colours in the order given, which the tests rely on when they compare positions from
// left to right. Values are plain 0xRRGGBB without alpha.
EventDots dotsOf(std::initializer_list<std::uint32_t> colors) {
    EventDots dots;
    for (const std::uint32_t color : colors)
        dots.add(color);
    return dots;
}

} // namespace

// Qt Test runs each private slot as a test, apart from its own hooks such as initTestCase() and
// cleanup(). A slot ending in _data fills the table for the test of the same name, which then runs
// once per row.
class TestDayCellView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The reader has to be in place before the first setReduceMotion(), whose refresh would
    // otherwise not see the desktop variable. If the font fails to register, QVERIFY ends this
    // hook and Qt Test runs none of the tests.
    void initTestCase() {
        QVERIFY(LatinFont::registerBundledFace());
        MotionPreferences::setReaderForTesting([] { return desktop; });
        setReduceMotion(false);
    }
    // Runs after each test and each data row, even a failed one, so a test may leave reduced
    // motion switched on when it returns.
    void cleanup() { setReduceMotion(false); }

    // The rows set out the order of precedence: selection beats a rest day, and a rest day
    // (weekend or day off) beats plain ink. A make-up working day adds a mark but does not change
    // the number's colour.
    void numberColourPrecedence_data() {
        QTest::addColumn<DayInfo>("info");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("dark");
        QTest::addColumn<QString>("mark");
        QTest::newRow("weekday") << day(7) << false << Tone::ink.light << Tone::ink.dark << QString();
        QTest::newRow("weekend") << day(10) << false << Tone::restDay.light << Tone::restDay.dark
                                 << QString();
        QTest::newRow("day off on a weekday") << day(7, false, true) << false << Tone::restDay.light
                                              << Tone::restDay.dark << QStringLiteral("休");
        QTest::newRow("make-up working day on a weekend stays a weekend")
            << day(10, false, false, true) << false << Tone::restDay.light << Tone::restDay.dark
            << QStringLiteral("班");
        QTest::newRow("make-up working day on a weekday")
            << day(7, false, false, true) << false << Tone::ink.light << Tone::ink.dark
            << QStringLiteral("班");
        // Selection takes over the number's colour, yet the day's data still reports its mark;
        // hiding the mark is left to the drawing.
        QTest::newRow("selected day off") << day(7, false, true) << true << Tone::onEndpoint.light
                                          << Tone::onEndpoint.dark << QStringLiteral("休");
    }
    void numberColourPrecedence() {
        QFETCH(DayInfo, info);
        QFETCH(bool, selected);
        DayCellView cell;
        cell.setInputs({.day = info, .isSelected = selected});
        QTEST(cell.numberColor(ColorScheme::light), "light");
        QTEST(cell.numberColor(ColorScheme::dark), "dark");
        // A day without a mark returns no value, which is turned into an empty string to match the
        // empty column.
        QTEST(info.cornerMark().value_or(QString()), "mark");
        QCOMPARE(cell.subTextColor(ColorScheme::light),
                 selected ? Tone::subOnEndpoint.light : Tone::sub.light);
    }

    void rangeTrackPieces_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("capLeft");
        QTest::addColumn<bool>("capRight");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<bool>("trackCapLeft");
        QTest::addColumn<bool>("trackCapRight");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("offset");
        // The role travels through the table as an int and is cast back to RangeRole in the test.
        const int none = int(RangeRole::none), start = int(RangeRole::start), middle = int(RangeRole::middle),
                  end = int(RangeRole::end);
        // role, selected, caps → shown, track caps, width, offset
        QTest::newRow("outside the range")
            << none << false << false << false << false << false << false << 42.0 << 0.0;
        // A selected endpoint covers only the half column facing the range: width 42 / 2 = 21, its
        // centre moved by 21 / 2 = 10.5, so the band runs from x 21 to 42. The left cap asked for
        // is dropped, since that end lies under the face.
        QTest::newRow("selected start, half a column to the right")
            << start << true << true << false << true << false << false << 21.0 << 10.5;
        QTest::newRow("selected start at the row's end keeps its right cap")
            << start << true << false << true << true << false << true << 21.0 << 10.5;
        // The mirror image of the start: the band runs from x 0 to 21, and the cap dropped is the
        // right one.
        QTest::newRow("selected end, half a column to the left")
            << end << true << false << true << true << false << false << 21.0 << -10.5;
        QTest::newRow("selected end at the row's start keeps its left cap")
            << end << true << true << false << true << true << false << 21.0 << -10.5;
        QTest::newRow("unselected start opens the row")
            << start << false << true << false << true << true << false << 42.0 << 0.0;
        QTest::newRow("middle") << middle << false << false << false << true << false << false << 42.0 << 0.0;
        QTest::newRow("middle at the row's end")
            << middle << false << false << true << true << false << true << 42.0 << 0.0;
        QTest::newRow("alone in its row: a capsule of the face")
            << middle << false << true << true << true << true << true << 38.0 << 0.0;
        // The width, offset and caps still give values when no band is shown, so this row pins
        // those down too.
        QTest::newRow("selected and alone in its row: no band")
            << start << true << true << true << false << false << true << 38.0 << 10.5;
    }
    void rangeTrackPieces() {
        QFETCH(int, role);
        QFETCH(bool, selected);
        QFETCH(bool, capLeft);
        QFETCH(bool, capRight);
        DayCellView cell;
        cell.setInputs({.day = day(7),
                        .isSelected = selected,
                        .rangeRole = RangeRole(role),
                        .capLeft = capLeft,
                        .capRight = capRight});
        QTEST(cell.showsRangeTrack(), "shows");
        QTEST(cell.trackCapLeft(), "trackCapLeft");
        QTEST(cell.trackCapRight(), "trackCapRight");
        QTEST(cell.trackWidth(), "width");
        QTEST(cell.trackOffsetX(), "offset");
        // 21 is the middle of the 42 wide column; a selected start, for example, puts the band's
        // centre at 21 + 10.5 = 31.5.
        QCOMPARE(cell.trackRect().center().x(), 21 + cell.trackOffsetX());
        QCOMPARE(cell.trackRect().height(), 38.0);
    }

    // An open end draws no vertical stroke, so neighbouring pieces join into one band.
    void trackShapeClosesOnlyCappedEnds_data() {
        QTest::addColumn<bool>("capLeft");
        QTest::addColumn<bool>("capRight");
        QTest::newRow("open") << false << false;
        QTest::newRow("left cap") << true << false;
        QTest::newRow("right cap") << false << true;
        QTest::newRow("capsule") << true << true;
    }
    void trackShapeClosesOnlyCappedEnds() {
        QFETCH(bool, capLeft);
        QFETCH(bool, capRight);
        // The rectangle leaves 4 units clear on each side of the 50 by 46 picture, so a stroke on
        // its edge is not cut off. The radius 19 is half the height of 38, which makes a closed
        // end a full half circle.
        const QRectF rect(4, 4, 42, 38);
        const QPainterPath path = RangeTrackShape{capLeft, capRight, 19}.path(rect);
        // Holds for open ends too: leaving out the vertical stroke must not make the piece
        // narrower, or neighbours would not meet.
        QCOMPARE(path.boundingRect(), rect);
        const QImage image = test::picture({50, 46}, [&](QPainter& painter) {
            // A flat cap stops the stroke exactly at its end point, where QPen's default square
            // cap would run past an open end.
            painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
            painter.drawPath(path);
        });
        // Looks at a spot 2 wide around the given edge, near mid-height, y = 4 + 19 = 23. That is
        // where a half circle touches the edge, and where an open end has no line.
        const auto inkAt = [&](double x) {
            return test::countPixels(image, QRectF(x - 1, 22, 2, 4), Qt::black, 80);
        };
        QCOMPARE(inkAt(rect.left()) > 0, capLeft);
        QCOMPARE(inkAt(rect.right()) > 0, capRight);
        // Top and bottom edges are always there.
        QVERIFY(test::countPixels(image, QRectF(24, 3, 2, 2), Qt::black, 80) > 0);
        QVERIFY(test::countPixels(image, QRectF(24, 41, 2, 2), Qt::black, 80) > 0);
    }

    void cornerMarkHidesWhileSelected() {
        DayCellView cell;
        cell.setInputs({.day = day(7, false, true)});
        const QColor mark = Tone::weekday.light;
        QVERIFY(test::countPixels(render(cell), markArea, mark) > 0);

        // Same day, new selection: this starts a cross-fade, so the picture taken next shows both
        // faces.
        cell.setInputs({.day = day(7, false, true), .isSelected = true});
        // While the faces cross-fade, the plain one keeps its own colours.
        QVERIFY(test::countPixels(render(cell), QRectF(margin + 12, margin + 6, 18, 18),
                                  Tone::restDay.light) > 0);
        // Keeps the event loop running until the fade is over. Drawing earlier could still find
        // the fading mark.
        QTRY_COMPARE(cell.selectedFaceOpacity(), 1.0);
        QImage selected = render(cell);
        test::keepPicture(selected, "cell-selected-holiday");
        QCOMPARE(test::countPixels(selected, markArea, mark), 0);
        QVERIFY(test::countPixels(selected, QRectF(margin + 6, margin + 8, 30, 28), Tone::endpoint.light) >
                200);

        // The check that follows runs straight away, before the fade has had time to move far from
        // 1.
        cell.setInputs({.day = day(7, false, true)});
        QVERIFY(cell.selectedFaceOpacity() > 0.9); // fades, does not jump
        QTRY_COMPARE(cell.selectedFaceOpacity(), 0.0);
        QVERIFY(test::countPixels(render(cell), markArea, mark) > 0);
    }

    // The dot marks the day beside its other marks and texts, which stay where they were; it stays
    // on a selected day too.
    void anniversaryDotLeavesTheRestAlone() {
        DayCellView cell;
        DayInfo holiday = day(7, false, true);
        cell.setInputs({.day = holiday});
        const QImage plain = render(cell);
        // Makes sure the dot's colour does not occur here without an anniversary; otherwise the
        // later count would prove nothing.
        QCOMPARE(test::countPixels(plain, anniversaryArea, Tone::anniversary.light, 60), 0);
        holiday.hasAnniversary = true;
        cell.setInputs({.day = holiday});
        const QImage marked = render(cell);
        test::keepPicture(marked, "cell-anniversary-holiday");
        QVERIFY(test::countPixels(marked, anniversaryArea, Tone::anniversary.light, 60) > 4);
        // The copies share pixels with the originals until the painters write to them, so the
        // pictures themselves stay unchanged.
        QImage outside = marked;
        QImage before = plain;
        // Both copies get the same white patch over the dot, so comparing the whole pictures finds
        // a change anywhere else. Each painter is a temporary and has finished by the end of its
        // statement, before the images are compared.
        QPainter(&outside).fillRect(anniversaryArea, Qt::white);
        QPainter(&before).fillRect(anniversaryArea, Qt::white);
        QCOMPARE(outside, before);
        QCOMPARE(test::countPixels(render(cell, ColorScheme::dark), anniversaryArea, Tone::anniversary.dark,
                                   60) > 4,
                 true);
        cell.setInputs({.day = holiday, .isSelected = true});
        QTRY_COMPARE(cell.selectedFaceOpacity(), 1.0);
        QVERIFY(test::countPixels(render(cell), anniversaryArea, Tone::anniversary.light, 60) > 4);
    }

    // The dots sit in a row centred under the face, in the calendars' order; the face, its texts,
    // the badge and the anniversary's dot are drawn exactly as without them; they stay on a
    // selected day.
    void eventDotsSitUnderTheFace() {
        const QColor red(0xE11D90), blue(0x2563EB), green(0x16A34A); // far from the face's own inks
        DayCellView cell;
        DayInfo holiday = day(7, false, true);
        holiday.hasAnniversary = true;
        cell.setInputs({.day = holiday});
        const QImage plain = render(cell);
        // None of the three colours may occur in the plain cell, since the counts below take each
        // match for a dot.
        for (const QColor& colour : {red, blue, green})
            QCOMPARE(test::countPixels(plain, colour, 60), 0);

        // QColor::rgb() puts the alpha in the top byte, as in 0xFFE11D90; the mask leaves
        // 0xE11D90.
        holiday.eventDots = dotsOf({red.rgb() & 0xFFFFFF, blue.rgb() & 0xFFFFFF, green.rgb() & 0xFFFFFF});
        cell.setInputs({.day = holiday});
        const QImage dotted = render(cell);
        test::keepPicture(dotted, "cell-event-dots");
        std::vector<double> centres;
        for (const QColor& colour : {red, blue, green}) {
            QVERIFY(test::countPixels(dotted, dotStrip, colour, 60) > 8);
            // Equal counts for the whole picture and for the strip mean that no part of a dot lies
            // outside the strip.
            QCOMPARE(test::countPixels(dotted, colour, 60), test::countPixels(dotted, dotStrip, colour, 60));
            double sum = 0;
            int count = 0;
            test::forEachPixel(dotted, dotStrip, [&](int x, int y) {
                if (test::near(dotted.pixelColor(x, y), colour, 60)) {
                    sum += x;
                    ++count;
                }
            });
            // The mean of the matching columns gives the dot's centre in device pixels; 0.5 moves
            // it from a pixel's left edge to its middle. At ratio 2, columns 40 to 45 average
            // 42.5, and (42.5 + 0.5) / 2 = 21.5. The count cannot be 0 here, as matching pixels
            // were required above.
            centres.push_back((sum / count + 0.5) / dotted.devicePixelRatio());
        }
        QVERIFY(centres[0] < centres[1] && centres[1] < centres[2]);
        QVERIFY(std::abs(centres[1] - (margin + Constants::columnPitch / 2)) < 1);
        QImage without = dotted;
        QImage before = plain;
        QPainter(&without).fillRect(dotStrip, Qt::white);
        QPainter(&before).fillRect(dotStrip, Qt::white);
        QCOMPARE(without, before);

        cell.setInputs({.day = holiday, .isSelected = true});
        QTRY_COMPARE(cell.selectedFaceOpacity(), 1.0);
        // Drawn in the dark scheme but searched for the same three colours: the dots do not change
        // with the scheme.
        const QImage selected = render(cell, ColorScheme::dark);
        for (const QColor& colour : {red, blue, green})
            QVERIFY(test::countPixels(selected, dotStrip, colour, 60) > 8);
    }

    // Over the card, each dot keeps the ground clear between itself and the face above it, as
    // in a plain cell: a selected disc's shadow (a light glow in the dark scheme) does not fill
    // the gap.
    void eventDotsKeepClearOfTheDisc_data() {
        QTest::addColumn<bool>("today");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<ColorScheme>("scheme");
        // Two schemes times three states make six rows. The row names also go into the names of
        // the kept pictures.
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            const char* name = scheme == ColorScheme::dark ? "dark" : "light";
            QTest::addRow("plain day, %s", name) << false << false << scheme;
            QTest::addRow("selected day, %s", name) << false << true << scheme;
            QTest::addRow("today selected, %s", name) << true << true << scheme;
        }
    }
    void eventDotsKeepClearOfTheDisc() {
        QFETCH(bool, today);
        QFETCH(bool, selected);
        QFETCH(ColorScheme, scheme);
        const QColor colours[] = {QColor(0xE11D90), QColor(0x2563EB), QColor(0x16A34A)};
        DayCellView cell;
        DayInfo info = dayWithLunarText(7, today, QStringLiteral("廿二"));
        info.eventDots =
            dotsOf({colours[0].rgb() & 0xFFFFFF, colours[1].rgb() & 0xFFFFFF, colours[2].rgb() & 0xFFFFFF});
        cell.setInputs({.day = info, .isSelected = selected});
        const QColor ground = Tone::card.color(scheme);
        const QImage drawn = render(cell, scheme);
        // The cell is drawn on transparency, so it is laid over the card's colour first; only then
        // does a soft shadow show as a change from the ground. Size and pixel ratio match, so
        // pixels map one to one.
        QImage seen(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        seen.setDevicePixelRatio(drawn.devicePixelRatio());
        seen.fill(ground);
        QPainter(&seen).drawImage(QPointF(0, 0), drawn);
        test::keepPicture(seen, QStringLiteral("cell-dots-%1").arg(QTest::currentDataTag()));

        // The designed drop, less a row for the disc's soft edge.
        const int wanted = int(Constants::eventDotDrop * seen.devicePixelRatio()) - 1;
        const double ratio = seen.devicePixelRatio();
        const int faceBottom = int((margin + Constants::faceInsetV + Constants::faceSide) * ratio);
        for (const QColor& colour : colours) {
            // Searches for the topmost pixel of this colour and remembers its column. A column
            // still at -1 means the dot was not found, which the check after the search reports by
            // colour.
            int column = -1;
            int dotTop = seen.height();
            test::forEachPixel(seen, dotStrip, [&](int x, int y) {
                if (test::near(seen.pixelColor(x, y), colour, 30) && y < dotTop) {
                    dotTop = y;
                    column = x;
                }
            });
            QVERIFY2(column >= 0, qPrintable(colour.name()));
            // Counts ground rows upwards from just above the dot and stops at the first other
            // colour. The walk goes at most two rows into the face: with the dot's top at 100 and
            // the face's bottom at 94, it visits rows 99 to 92.
            int clear = 0;
            for (int y = dotTop - 1;
                 y >= faceBottom - 2 && test::near(seen.pixelColor(column, y), ground, 12); --y)
                ++clear;
            QVERIFY2(clear >= wanted, qPrintable(QStringLiteral("%1: %2 clear rows above, %3 wanted")
                                                     .arg(colour.name())
                                                     .arg(clear)
                                                     .arg(wanted)));
        }
    }

    void selectedDiscFollowsTheScheme() {
        DayCellView cell;
        // These are the cell's first inputs, so the selected face is there without a fade and the
        // picture can be taken at once.
        cell.setInputs({.day = day(7, true), .isSelected = true});
        QCOMPARE(cell.selectedFaceOpacity(), 1.0); // a new cell shows its state at once
        const QRectF face(margin + 8, margin + 8, 26, 28);
        const QImage dark = render(cell, ColorScheme::dark);
        test::keepPicture(dark, "cell-today-selected-dark");
        QVERIFY(test::countPixels(dark, face, Tone::endpoint.dark) > 200);
        // The narrow tolerance of 20 keeps other dark tones from being taken for the light
        // scheme's disc.
        QCOMPARE(test::countPixels(dark, face, Tone::endpoint.light, 20), 0);
    }

    // "今" comes from the Chinese face, which reaches deeper than the digits' face; the lines of
    // every face keep clear of each other all the same.
    void headLineKeepsClearOfTheSubtext_data() {
        QTest::addColumn<DayInfo>("info");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("dark");
        const QString text = QStringLiteral("廿二");
        QTest::newRow("plain day") << dayWithLunarText(7, false, text) << false << false;
        QTest::newRow("selected day") << dayWithLunarText(7, false, text) << true << false;
        QTest::newRow("today") << dayWithLunarText(7, true, text) << false << false;
        QTest::newRow("today selected") << dayWithLunarText(7, true, text) << true << false;
        QTest::newRow("today selected, dark") << dayWithLunarText(7, true, text) << true << true;
    }
    void headLineKeepsClearOfTheSubtext() {
        QFETCH(DayInfo, info);
        QFETCH(bool, selected);
        QFETCH(bool, dark);
        const ColorScheme scheme = dark ? ColorScheme::dark : ColorScheme::light;
        DayCellView cell;
        cell.setInputs({.day = info, .isSelected = selected});
        const QImage image = render(cell, scheme);
        test::keepPicture(image, QStringLiteral("cell-gap-%1").arg(QTest::currentDataTag()));
        DayCellView reference;
        // The reference is an ordinary 7th with the same lunar text and selection, so only the
        // head line can differ. For rows that are not today it equals the cell under test.
        reference.setInputs({.day = dayWithLunarText(7, false, info.lunarText), .isSelected = selected});
        const int gap = faceLines(image).gap;
        const int usual = faceLines(render(reference, scheme)).gap;
        qInfo() << "gap" << gap << "usual" << usual;
        // Both limits are in device pixels: at least 2 clear rows, and no more than 2 rows away
        // from the ordinary day's gap.
        QVERIFY2(gap >= 2, qPrintable(QStringLiteral("%1 px between the lines").arg(gap)));
        QVERIFY2(
            std::abs(gap - usual) <= 2,
            qPrintable(QStringLiteral("%1 px between the lines, %2 px on other days").arg(gap).arg(usual)));
    }

    // Holidays that share a day show the first name, as large as any single one; a name too long
    // for the face shrinks no further than a readable size.
    void holidayNamesStayReadable_data() {
        QTest::addColumn<bool>("selected");
        QTest::newRow("plain") << false;
        QTest::newRow("selected") << true;
    }
    void holidayNamesStayReadable() {
        QFETCH(bool, selected);
        // Each name gets a new cell, so a selected one shows its final face at once and the
        // pictures can be compared without waiting.
        const auto holiday = [&](const QString& name) {
            DayInfo info = dayWithLunarText(1, false, name);
            info.holidayName = name;
            info.isHoliday = true;
            auto cell = std::make_unique<DayCellView>();
            cell->setInputs({.day = info, .isSelected = selected});
            return render(*cell);
        };
        const QImage shared = holiday(QStringLiteral("国庆节、中秋节"));
        test::keepPicture(shared, QStringLiteral("cell-shared-holiday-%1").arg(QTest::currentDataTag()));
        // Exact equality covers both the text chosen and its size: the second name must leave no
        // trace.
        QCOMPARE(shared, holiday(QStringLiteral("国庆节")));

        const QImage longName = holiday(QStringLiteral("抗日战争暨世界反法西斯战争胜利70周年纪念日"));
        test::keepPicture(longName, QStringLiteral("cell-long-holiday-%1").arg(QTest::currentDataTag()));
        const int height = faceLines(longName).subtextHeight;
        const int usual = faceLines(shared).subtextHeight;
        qInfo() << "subtext" << height << "usual" << usual;
        // The long name may shrink to 7.5 / 9 of the usual height, less one pixel for rounding.
        // With a usual height of 18 rows the limit is 18 * 7.5 / 9 - 1 = 14.
        QVERIFY2(height >= usual * 7.5 / 9 - 1,
                 qPrintable(QStringLiteral("%1 px high, %2 px at the usual size").arg(height).arg(usual)));
    }

    void subtextLineCanBeHidden() {
        DayCellView cell;
        const QColor ink = Tone::ink.light;
        const QRectF face(margin + 2, margin + 3, 38, 38);
        cell.setInputs({.day = day(7), .showSubtext = false});
        const QRectF alone = test::inkBounds(render(cell), face);
        // Without the second line the number moves to the middle of the face, within 1.5 units.
        QVERIFY(std::abs(alone.center().y() - (margin + 22)) <= 1.5);
        QCOMPARE(test::countPixels(render(cell), face, Tone::sub.light, 12), 0);

        cell.setInputs({.day = day(7)});
        const QImage both = render(cell);
        test::keepPicture(both, "cell-plain");
        QVERIFY(test::countPixels(both, face, Tone::sub.light, 12) > 0);
        QVERIFY(test::countPixels(both, QRectF(face.left(), margin + 3, 38, 18), ink) > 0);
        // With the subtext back, the ink must reach more than 5 units lower than the number alone
        // did.
        QVERIFY(test::inkBounds(both, face).bottom() > alone.bottom() + 5);
    }

    void pulseOncePerPositiveChangeOnToday() {
        DayCellView today;
        today.setInputs({.day = day(7, true)});
        // A pulse value of 0 must not start anything; the next step to 1 is the first positive
        // change.
        today.setInputs({.day = day(7, true), .pulse = 0});
        QCOMPARE(today.pulseProgress(), 0.0);

        today.setInputs({.day = day(7, true), .pulse = 1});
        // Progress jumps to 1 as soon as the inputs arrive and then runs down to 0, which is why
        // it is read before any waiting.
        QCOMPARE(today.pulseProgress(), 1.0);
        const double full = largestSwell(today);
        // The upper limit is the largest swell allowed; the lower one leaves room for a peak that
        // falls between two samples.
        QVERIFY2(full > 1.1 && full <= 1.18, qPrintable(QString::number(full)));
        QCOMPARE(today.pulseProgress(), 0.0);

        DayCellView other;
        // The same kind of change on a day that is not today leaves both progress and scale at
        // rest.
        other.setInputs({.day = day(8)});
        other.setInputs({.day = day(8), .pulse = 2});
        QCOMPARE(other.pulseProgress(), 0.0);
        QCOMPARE(other.pulseScale(), 1.0);

        setReduceMotion(true);
        // Going from 1 to 2 starts a second pulse on the same cell, now held to the smaller swell
        // of reduced motion.
        today.setInputs({.day = day(7, true), .pulse = 2});
        const double reduced = largestSwell(today);
        QVERIFY2(reduced > 1.02 && reduced <= 1.06, qPrintable(QString::number(reduced)));
    }

    void hoverAndPress() {
        DayCellView cell;
        cell.setInputs({.day = day(7), .rangeRole = RangeRole::middle});
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        // The event is sent by hand, so the test does not depend on where the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&cell, &enter);
        QVERIFY(cell.isHovering());
        QTRY_COMPARE(cell.hoverScale(), Constants::hoverScale);
        QCOMPARE(cell.hoverDiscOpacity(), 1.0);
        // Inside a range the disc is the deeper grey.
        const QImage hovered = render(cell);
        QVERIFY(test::countPixels(hovered, QRectF(margin + 6, margin + 30, 30, 6), Tone::hoverDeep.light,
                                  30) > 0);

        // No leave event has arrived, yet selection ends the hover look at once: both values are
        // read without waiting.
        cell.setInputs({.day = day(7), .isSelected = true});
        QCOMPARE(cell.hoverScale(), 1.0);
        QCOMPARE(cell.hoverDiscOpacity(), 0.0);

        // The pressed state comes in through the inputs here, not from the mouse, and the scale
        // eases towards its target.
        cell.setInputs({.day = day(7), .isSelected = true, .isPressed = true});
        QTRY_COMPARE(cell.pressScale(), 0.92);
        cell.setInputs({.day = day(7), .isSelected = true});
        QTRY_COMPARE(cell.pressScale(), 1.0);
        setReduceMotion(true);
        cell.setInputs({.day = day(7), .isSelected = true, .isPressed = true});
        // With reduced motion the same press shrinks the cell only to 0.97 instead of 0.92.
        QTRY_COMPARE(cell.pressScale(), 0.97);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&cell, &leave);
        QVERIFY(!cell.isHovering());
    }

    void clickCallsTapOnlyWhenReleasedInside() {
        DayCellView cell;
        cell.setInputs({.day = day(7)});
        int taps = 0;
        cell.setOnTap([&] { ++taps; });
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        QTest::mouseClick(&cell, Qt::LeftButton, {}, QPoint(21, 22));
        QCOMPARE(taps, 1);
        QTest::mousePress(&cell, Qt::LeftButton, {}, QPoint(21, 22));
        // The press starts inside, but the release at x 80 is past the 42 wide column, so the
        // count has to stay at 1.
        QTest::mouseRelease(&cell, Qt::LeftButton, {}, QPoint(80, 22));
        QCOMPARE(taps, 1);
    }

    // The cells' texts are shaped once for all of them: a cell that drew something else first
    // draws exactly as a cell that never drew anything.
    void aChangedCellDrawsAsAFreshOne() {
        // One drawing: what the cell is given, and the scheme and pixel ratio it is drawn with. A
        // case that names only the inputs gets light at ratio 2.
        struct Look {
            DayCellInputs inputs;
            ColorScheme scheme = ColorScheme::light;
            double ratio = 2;
        };
        const auto holiday = [](int dayOfMonth, const QString& name) {
            DayInfo info = dayWithLunarText(dayOfMonth, false, name);
            info.holidayName = name;
            info.isHoliday = true;
            return info;
        };
        const QString longName = QStringLiteral("抗日战争暨世界反法西斯战争胜利70周年纪念日");
        // Shares the number 7 with the January day but is a Saturday with another lunar text, so a
        // line reused by number alone would show.
        const DayInfo february =
            DayInfo::real(0, Date::from(2026, 2, 7), 7, false, true, QStringLiteral("二十"), std::nullopt,
                          std::nullopt, false, false);
        // Cases that change the long name's selection, or today, also change the day number. A new
        // day starts without a fade, so the changed cell is already in its final state when drawn.
        const struct {
            const char* name;
            Look first;
            Look then;
        } cases[] = {
            {"the lunar line switched off", {{.day = day(7)}}, {{.day = day(7), .showSubtext = false}}},
            {"another month's day", {{.day = day(7)}}, {{.day = february}}},
            {"dark after light", {{.day = day(7)}}, {{.day = day(7)}, ColorScheme::dark}},
            {"another pixel ratio", {{.day = day(7)}}, {{.day = day(7)}, ColorScheme::light, 1.5}},
            {"today after a day",
             {{.day = day(7), .isSelected = true}},
             {{.day = day(8, true), .isSelected = true}}},
            {"a long name, selected then plain",
             {{.day = holiday(5, longName), .isSelected = true}},
             {{.day = holiday(6, longName)}}},
        };
        for (const auto& c : cases) {
            // Each case starts with an empty cache, so text left by an earlier case can neither
            // cause nor hide a difference.
            ShapedLineCache::shared().clear();
            DayCellView cell;
            cell.setInputs(c.first.inputs);
            // The picture itself is not needed; drawing it fills the shared cache with the first
            // look's lines.
            renderAt(cell, c.first.scheme, c.first.ratio);
            cell.setInputs(c.then.inputs);
            const QImage changed = renderAt(cell, c.then.scheme, c.then.ratio);
            // Cleared again so that the fresh cell shapes its own lines. Otherwise it could reuse
            // a wrong line from the changed cell, and both pictures would agree on the mistake.
            ShapedLineCache::shared().clear();
            DayCellView fresh;
            fresh.setInputs(c.then.inputs);
            QVERIFY2(changed == renderAt(fresh, c.then.scheme, c.then.ratio), c.name);
        }
    }

    void anotherDayStartsAfresh() {
        DayCellView cell;
        cell.setInputs({.day = day(7)});
        cell.setInputs({.day = day(7), .isSelected = true});
        QVERIFY(cell.selectedFaceOpacity() < 1); // fading in
        // Arrives in the middle of the fade: a different day must drop the running animation and
        // go straight to its own state, here unselected.
        cell.setInputs({.day = day(8)});
        QCOMPARE(cell.selectedFaceOpacity(), 0.0);
        // The same rule in the other direction: face and press scale are at their final values
        // without any waiting.
        cell.setInputs({.day = day(9), .isSelected = true, .isPressed = true});
        QCOMPARE(cell.selectedFaceOpacity(), 1.0);
        QCOMPARE(cell.pressScale(), 0.92);
    }
};

// Supplies main(), which creates the application object and runs the tests. As the Q_OBJECT class
// is defined in a .cpp, its moc output has to be included after it.
QTEST_MAIN(TestDayCellView)
#include "TestDayCellView.moc"
