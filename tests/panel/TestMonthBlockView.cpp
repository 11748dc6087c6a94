/*
 * Tests the month grid, its skeleton and the weekday header, with the clock set to 17 March 2026.
 * The view model holds selection, range and press; the grid turns them into inputs for its day
 * cells, with caps worked out per week row, and clicks on cells go back to the model. The grid
 * also keeps its drawing between paints, so two tests compare it pixel by pixel with a fresh grid
 * and with its parts painted one by one. Rendering switches the theme in the shared settings, so
 * the tests that render grids set it back to light.
 */
#include "ManualClock.h"
#include "Pixels.h"
#include "calendar/CalendarViewModel.h"
#include "design/Constants.h"
#include "design/LatinFont.h"
#include "model/MonthGrid.h"
#include "model/MonthLayoutIndex.h"
#include "panel/views/DayCellView.h"
#include "panel/views/MonthBlockView.h"
#include "panel/views/MonthTitleView.h"
#include "panel/views/SkeletonMonthView.h"
#include "panel/views/WeekdayHeaderView.h"
#include "preferences/AppSettings.h"

#include <QTest>
#include <cmath>
#include <functional>
#include <vector>

using namespace tembrel;
namespace Tone = Constants::Tone;
using RowCaps = MonthBlockView::RowCaps;

namespace {

// Stands for a week row the range does not touch. Its lo is INT_MAX and its hi is -1, so lo lies
// above hi and neither equals a column from 0 to 6.
const RowCaps noCaps{};

Date day(int year, int month, int dayOfMonth) {
    return Date::from(year, month, dayOfMonth);
}

MonthBlock blockOf(int year, int month) {
    return buildMonthBlock(MonthLayoutIndex::index(year, month));
}

// The cell of a real day in a block view.
DayCellView* cellOf(const MonthBlockView& view, Date date) {
    // Blanks are passed over even if they carry a date, so a day outside the block's month gives
    // null. The callers use the result without a check and must ask for days of the block's own
    // month.
    const Weeks& weeks = view.block().weeks;
    for (int r = 0; r < int(weeks.size()); ++r) {
        for (int c = 0; c < 7; ++c) {
            const DayInfo& info = weeks[std::size_t(r)][std::size_t(c)];
            if (!info.isPlaceholder && info.date == date)
                return view.cell(r, c);
        }
    }
    return nullptr;
}

QImage render(MonthBlockView& view, ColorScheme scheme) {
    // The grid takes its scheme from the shared settings, so the theme is switched there, and it
    // stays switched after the call. DrawChildren leaves out the widget's own background, hence
    // the card colour painted first.
    AppSettings::shared().setThemeMode(scheme == ColorScheme::dark ? AppThemeMode::dark
                                                                   : AppThemeMode::light);
    return test::picture(view.size(), [&](QPainter& painter) {
        painter.fillRect(QRectF(QPointF(), view.size()), Tone::card.color(scheme));
        view.render(&painter, {}, {}, QWidget::DrawChildren);
    });
}

// The same at another pixel ratio.
QImage renderAt(MonthBlockView& view, double ratio) {
    QImage image((QSizeF(view.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Fit for light pictures alone: the card colour is the light one and the theme is left as it
    // is, so a render() in the light scheme has to come before.
    image.fill(Tone::card.light);
    QPainter painter(&image);
    view.render(&painter, {}, {}, QWidget::DrawChildren);
    return image;
}

// What the title and the cells of a grid draw, painted on a transparent layer that is then laid
// on the card: the grid as it would show without keeping its drawing.
QImage drawnByItsParts(const MonthBlockView& view, ColorScheme scheme) {
    const QImage parts = test::picture(view.size(), [&](QPainter& painter) {
        MonthTitleView{view.block().title()}.paint(painter, view.width(), scheme);
        for (const DayCellView* cell : view.findChildren<DayCellView*>()) {
            // isVisible() would be false for each cell here, as the grid is not shown on screen;
            // isHidden() picks out those that are hidden themselves.
            if (cell->isHidden())
                continue;
            painter.save();
            painter.translate(cell->pos());
            cell->paint(painter, scheme);
            painter.restore();
        }
    });
    return test::picture(view.size(), [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRectF(QPointF(), view.size()), Tone::card.color(scheme));
        painter.drawImage(QPointF(), parts);
    });
}

} // namespace

class TestMonthBlockView : public QObject {
    Q_OBJECT

    // A Tuesday in March 2026.
    test::ManualClock m_clock{Date::from(2026, 3, 17).addingSeconds(10 * 3600)};

private Q_SLOTS:
    // Qt Test runs this before the other tests and skips them if it fails, so no picture is
    // compared in a substitute face.
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

    void withoutARangeNothingIsCapped() {
        CalendarViewModel vm;
        const MonthBlock march = blockOf(2026, 3);
        const std::vector<RowCaps> caps = MonthBlockView::caps(march, vm);
        QCOMPARE(caps.size(), march.weeks.size());
        QVERIFY(std::all_of(caps.begin(), caps.end(), [](RowCaps c) { return c == noCaps; }));
        QCOMPARE(noCaps.lo, INT_MAX);
        QCOMPARE(noCaps.hi, -1);

        MonthBlockView view(vm);
        view.setBlock(march, 0, true);
        for (int r = 0; r < int(march.weeks.size()); ++r) {
            for (int c = 0; c < 7; ++c) {
                if (const DayCellView* cell = view.cell(r, c)) {
                    QCOMPARE(cell->inputs().rangeRole, RangeRole::none);
                    QVERIFY(!cell->inputs().capLeft && !cell->inputs().capRight);
                }
            }
        }
        // Today is the selected day; the other days are not.
        QVERIFY(cellOf(view, day(2026, 3, 17))->inputs().isSelected);
        QVERIFY(!cellOf(view, day(2026, 3, 18))->inputs().isSelected);
    }

    // 30 March 2026 is a Monday; the range runs on into April, whose block caps its own part.
    void rangeIntoTheNextMonthIsCappedInEachMonth() {
        CalendarViewModel vm;
        vm.beginPress(day(2026, 3, 30));
        vm.updateSelectionRange(DateRange{day(2026, 3, 30), day(2026, 4, 2)});
        vm.endPress();

        MonthBlockView march(vm);
        march.setBlock(blockOf(2026, 3), 0, true);
        const std::vector<RowCaps> marchCaps = MonthBlockView::caps(march.block(), vm);
        QCOMPARE(marchCaps.back(), (RowCaps{0, 1})); // the 30th and the 31st; April's blanks do not count
        QVERIFY(std::all_of(marchCaps.begin(), marchCaps.end() - 1, [](RowCaps c) { return c == noCaps; }));
        // The role follows the whole range, the caps follow the row within this block. The 31st is
        // a middle day, since the range ends on 2 April, yet it has the right cap because no later
        // day of the range is in its row here.
        const DayCellInputs thirtieth = cellOf(march, day(2026, 3, 30))->inputs();
        QCOMPARE(thirtieth.rangeRole, RangeRole::start);
        QVERIFY(thirtieth.isSelected && thirtieth.capLeft && !thirtieth.capRight);
        const DayCellInputs last = cellOf(march, day(2026, 3, 31))->inputs();
        QCOMPARE(last.rangeRole, RangeRole::middle);
        QVERIFY(!last.capLeft && last.capRight);

        MonthBlockView april(vm);
        april.setBlock(blockOf(2026, 4), 0, true);
        QCOMPARE(MonthBlockView::caps(april.block(), vm).front(),
                 (RowCaps{2, 3})); // Wednesday 1st, Thursday 2nd
        const DayCellInputs second = cellOf(april, day(2026, 4, 2))->inputs();
        QCOMPARE(second.rangeRole, RangeRole::end);
        QVERIFY(!second.capLeft && second.capRight);
        QVERIFY(cellOf(april, day(2026, 4, 1))->inputs().capLeft);

        // 30 April is a Thursday and the last day of its row: alone there, it gets both caps.
        vm.updateSelectionRange(DateRange{day(2026, 4, 30), day(2026, 5, 3)});
        // The block is not set again: caps() reads the model afresh, and the cells must have taken
        // over the new range by themselves when their inputs are read below.
        QCOMPARE(MonthBlockView::caps(april.block(), vm).back(), (RowCaps{3, 3}));
        const DayCellInputs alone = cellOf(april, day(2026, 4, 30))->inputs();
        QVERIFY(alone.capLeft && alone.capRight);
        QCOMPARE(cellOf(april, day(2026, 4, 2))->inputs().rangeRole, RangeRole::none); // follows the model

        keepBoth(april, "month-block-range");
    }

    void tapRule() {
        CalendarViewModel vm;
        MonthBlockView view(vm);
        view.setBlock(blockOf(2026, 3), 0, true);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const auto click = [&](int dayOfMonth) {
            DayCellView* cell = cellOf(view, day(2026, 3, dayOfMonth));
            QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        };

        click(20);
        // A click makes a round trip: the cell tells the model, and the model's new selection
        // comes back into the inputs of both the newly selected cell and the one selected before.
        QCOMPARE(vm.selectedDate(), day(2026, 3, 20));
        QVERIFY(cellOf(view, day(2026, 3, 20))->inputs().isSelected);
        QVERIFY(!cellOf(view, day(2026, 3, 17))->inputs().isSelected);

        // The press began on the 5th: a click arriving on the 12th is not a click on the 12th.
        vm.beginPress(day(2026, 3, 5));
        vm.endPress();
        // beginPress() alone has selected the 5th, and this click must not move the selection,
        // though the press is over by now.
        click(12);
        QCOMPARE(vm.selectedDate(), day(2026, 3, 5));

        // The click that ends a drag is swallowed once.
        vm.beginPress(day(2026, 3, 12));
        vm.suppressNextTap();
        vm.updateSelectionRange(DateRange{day(2026, 3, 12), day(2026, 3, 14)});
        vm.endPress();
        click(12);
        // The first click leaves the range standing and uses up the suppression; the second, on
        // the same day, acts as usual: it selects the 12th and clears the range.
        QVERIFY(vm.selectionRange().has_value());
        click(12);
        QCOMPARE(vm.selectedDate(), day(2026, 3, 12));
        QVERIFY(!vm.selectionRange());
    }

    void pressedDayFollowsTheModel() {
        CalendarViewModel vm;
        MonthBlockView view(vm);
        view.setBlock(blockOf(2026, 3), 0, true);
        vm.beginPress(day(2026, 3, 9));
        // A press selects its day at once, before any click, and its end takes away the pressed
        // state. The cell learns of both from the model, with no mouse event involved.
        QVERIFY(cellOf(view, day(2026, 3, 9))->inputs().isPressed);
        QVERIFY(cellOf(view, day(2026, 3, 9))->inputs().isSelected);
        vm.endPress();
        QVERIFY(!cellOf(view, day(2026, 3, 9))->inputs().isPressed);
    }

    // A grid keeps its drawing between paints; after any change of what it shows it must look
    // exactly like a grid built afresh for the new state, never like the old one.
    void aGridRedrawsWhatChanged() {
        // The fields after apply describe the state the change leads to, from which the fresh grid
        // is built and drawn. Their defaults are the starting state, March with its lunar line in
        // light colours, so an entry names just what differs.
        struct Change {
            const char* name;
            std::function<void(CalendarViewModel&, MonthBlockView&)> apply;
            int month = 3;
            bool showSubtext = true;
            ColorScheme scheme = ColorScheme::light;
            double ratio = test::pixelRatio;
        };
        // For the scheme and the ratio apply does nothing, as those changes lie in how the picture
        // is asked for. The grid has to notice them itself while painting and not reuse what it
        // kept.
        const std::vector<Change> changes{
            {"the selection moves",
             [](CalendarViewModel& vm, MonthBlockView&) { vm.select(day(2026, 3, 20)); }},
            {"a range is drawn",
             [](CalendarViewModel& vm, MonthBlockView&) {
                 vm.updateSelectionRange(DateRange{day(2026, 3, 10), day(2026, 3, 18)});
             }},
            {"a day is pressed",
             [](CalendarViewModel& vm, MonthBlockView&) { vm.beginPress(day(2026, 3, 25)); }},
            {"another month",
             [](CalendarViewModel&, MonthBlockView& view) { view.setBlock(blockOf(2026, 4), 0, true); }, 4},
            {"the lunar line goes",
             [](CalendarViewModel&, MonthBlockView& view) { view.setBlock(blockOf(2026, 3), 0, false); }, 3,
             false},
            {"the colour scheme changes", [](CalendarViewModel&, MonthBlockView&) {}, 3, true,
             ColorScheme::dark},
            {"the pixel ratio changes", [](CalendarViewModel&, MonthBlockView&) {}, 3, true,
             ColorScheme::light, 1},
        };
        for (const Change& change : changes) {
            CalendarViewModel vm;
            vm.select(day(2026, 3, 5));
            MonthBlockView view(vm);
            view.setBlock(blockOf(2026, 3), 0, true);
            // This first picture makes the grid keep a drawing that the change can put out of
            // date; without it the comparison below would test a first paint. It also puts the
            // theme back to light after the dark entry, which renderAt() in the last entry relies
            // on.
            const QImage before = render(view, ColorScheme::light);
            change.apply(vm, view);
            MonthBlockView fresh(vm);
            fresh.setBlock(blockOf(2026, change.month), 0, change.showSubtext);
            const auto draw = [&](MonthBlockView& grid) {
                return change.ratio == test::pixelRatio ? render(grid, change.scheme)
                                                        : renderAt(grid, change.ratio);
            };
            const QImage expected = draw(fresh);
            // If the change made no visible difference, a stale drawing would pass as well, so the
            // new state must first be shown to look unlike the old one.
            QVERIFY2(expected != before, change.name);
            // The cells animate into their new state.
            QTRY_VERIFY2_WITH_TIMEOUT(draw(view) == expected, change.name, 3000);
            vm.endPress();
        }
        AppSettings::shared().setThemeMode(AppThemeMode::light);
    }

    // However little of its drawing a grid copies (it skips what is empty), it shows all that its
    // title and cells draw, also after a change redrew only part of it.
    void aGridShowsAllThatItsPartsDraw() {
        struct Case {
            const char* name;
            std::function<void(CalendarViewModel&)> apply;
            ColorScheme scheme = ColorScheme::light;
        };
        // The first entry changes nothing and so compares the drawing as first kept. The dark one
        // is dark from its first picture on: what changes there is the selection, not the scheme.
        const std::vector<Case> cases{
            {"today selected", [](CalendarViewModel&) {}},
            {"the first day selected, under the title",
             [](CalendarViewModel& vm) { vm.select(day(2026, 3, 1)); }},
            {"a range over four weeks",
             [](CalendarViewModel& vm) {
                 vm.updateSelectionRange(DateRange{day(2026, 3, 4), day(2026, 3, 31)});
             }},
            {"a day pressed", [](CalendarViewModel& vm) { vm.beginPress(day(2026, 3, 28)); }},
            {"in the dark", [](CalendarViewModel& vm) { vm.select(day(2026, 3, 30)); }, ColorScheme::dark},
        };
        for (const Case& c : cases) {
            CalendarViewModel vm;
            MonthBlockView view(vm);
            view.setBlock(blockOf(2026, 3), 0, true);
            render(view, c.scheme); // keeps the drawing
            c.apply(vm);
            // The cells animate into their new state; grid and parts follow them alike.
            QTest::qWait(600);
            // The match is exact, so an area skipped as empty that does hold something shows up:
            // the parts have it and the grid does not.
            QVERIFY2(render(view, c.scheme) == drawnByItsParts(view, c.scheme), c.name);
            vm.endPress();
        }
        AppSettings::shared().setThemeMode(AppThemeMode::light);
    }

    void skeletonStandsInAtTheBlocksHeight() {
        const int four = MonthLayoutIndex::index(2021, 2); // starts on a Monday, 28 days
        const int six = MonthLayoutIndex::index(2026, 8);  // starts on a Saturday, 31 days
        QCOMPARE(MonthLayoutIndex::shared().rows()[std::size_t(four)], 4);
        QCOMPARE(MonthLayoutIndex::shared().rows()[std::size_t(six)], 6);
        // What the two months have in common cancels out, and six less four rows leave the height
        // of two.
        QCOMPARE(SkeletonMonthView{six}.height() - SkeletonMonthView{four}.height(),
                 2 * MonthLayoutIndex::rowHeight);
        for (int index : {four, six, MonthLayoutIndex::index(2026, 3)}) {
            // Equal heights let a block take its skeleton's place with no shift in the months
            // below. The layout index counts the gap between months as part of a month's height,
            // so the gap is added before that comparison.
            const MonthBlock block = buildMonthBlock(index);
            QCOMPARE(SkeletonMonthView{index}.height(), MonthBlockView::height(block));
            QCOMPARE(SkeletonMonthView{index}.height() + MonthLayoutIndex::monthGap,
                     MonthLayoutIndex::shared().height(index));
        }
        for (int index = MonthLayoutIndex::minIndex; index <= MonthLayoutIndex::maxIndex; ++index)
            QVERIFY(SkeletonMonthView{index}.blockRect().height() > 0);

        const QImage image =
            test::picture({Constants::panelWidth, SkeletonMonthView{six}.height()}, [&](QPainter& painter) {
                painter.fillRect(painter.window(), Qt::white);
                SkeletonMonthView{six}.paint(painter, ColorScheme::light);
            });
        test::keepPicture(image, "skeleton");
        // The block is a faint ink wash inside the grid's padding, below the title.
        const QRectF block = SkeletonMonthView{six}.blockRect();
        QCOMPARE(block.left(), Constants::contentPaddingH);
        QCOMPARE(block.width(), 294.0);
        const QColor ink = Tone::ink.light;
        // Ink at 5 % over white: a channel of 0 gives 255 * 0.95 = 242.25, rounded to 242, and one
        // of 255 stays 255. This holds because the picture is filled with white first.
        const auto washed = [](int channel) { return int(std::lround(255 * 0.95 + channel * 0.05)); };
        const QColor wash(washed(ink.red()), washed(ink.green()), washed(ink.blue()));
        QVERIFY(test::countPixels(image, block.adjusted(20, 20, -20, -20), wash, 3) > 1000);
        // The strip from x = 2 to 10 lies in the padding to the left of the block, where the wash
        // must not reach.
        QCOMPARE(test::countPixels(image, QRectF(2, block.top() + 20, 8, 40), wash, 3), 0);
    }

    void weekendLabelsInTheRestDayColour() {
        const QImage image =
            test::picture({Constants::panelWidth, Constants::weekdayHeight}, [](QPainter& painter) {
                WeekdayHeaderView::paint(painter,
                                         QRectF(0, 0, Constants::panelWidth, Constants::weekdayHeight),
                                         ColorScheme::light);
            });
        test::keepPicture(image, "weekday-header");
        QCOMPARE(WeekdayHeaderView::titles().join(QString()), QStringLiteral("一二三四五六日"));
        for (int i = 0; i < 7; ++i) {
            const QRectF column(Constants::contentPaddingH + i * Constants::columnPitch, 0,
                                Constants::columnPitch, Constants::weekdayHeight);
            const bool weekend = i > 4;
            // A count cannot be negative, so > -1 is always true and switches off the half that
            // does not apply: columns 5 and 6 need more than 20 pixels in the rest day colour,
            // columns 0 to 4 more than 20 in the weekday colour. The check after it wants none of
            // the other colour.
            QVERIFY2(test::countPixels(image, column, Tone::restDay.light, 30) > (weekend ? 20 : -1) &&
                         test::countPixels(image, column, Tone::weekday.light, 30) > (weekend ? -1 : 20),
                     qPrintable(QString::number(i)));
            QCOMPARE(test::countPixels(image, column, (weekend ? Tone::weekday : Tone::restDay).light, 30),
                     0);
        }
    }

private:
    void keepBoth(MonthBlockView& view, const QString& name) {
        test::keepPicture(render(view, ColorScheme::light), name + "-light");
        test::keepPicture(render(view, ColorScheme::dark), name + "-dark");
        // The second render() has left the theme dark, and the settings are shared with the tests
        // that run after this one.
        AppSettings::shared().setThemeMode(AppThemeMode::light);
    }
};

QTEST_MAIN(TestMonthBlockView)
#include "TestMonthBlockView.moc"
