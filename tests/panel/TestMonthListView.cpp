#include "ManualClock.h"
#include "Pixels.h"
#include "calendar/CalendarViewModel.h"
#include "calendar/DragSelectionModel.h"
#include "calendar/MonthScrollCoordinator.h"
#include "design/Constants.h"
#include "design/LatinFont.h"
#include "model/MonthLayoutIndex.h"
#include "panel/views/DayCellView.h"
#include "panel/views/InterruptibleScrollView.h"
#include "panel/views/MonthBlockView.h"
#include "panel/views/MonthBlockViewPool.h"
#include "panel/views/MonthListView.h"
#include "panel/views/MonthSlotView.h"
#include "preferences/AppSettings.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

using namespace tembrel;

namespace {

const MonthLayoutIndex& layout() {
    return MonthLayoutIndex::shared();
}

double centredOffset(int index) {
    return layout().clampOffsetY(layout().centerOffsetY(index, Constants::scrollViewportHeight),
                                 Constants::scrollViewportHeight);
}

} // namespace

class TestMonthListView : public QObject {
    Q_OBJECT

    // Tuesday 17 March 2026.
    test::ManualClock m_clock{Date::from(2026, 3, 17).addingSeconds(10 * 3600)};
    const int m_today = MonthLayoutIndex::index(2026, 3);
    std::unique_ptr<CalendarViewModel> vm;
    DragSelectionModel dragSelection;
    std::unique_ptr<MonthListView> list;

    InterruptibleScrollView& scrollView() const { return *list->scrollView(); }

    MonthSlotView* slotOf(int index) const {
        const auto& slots = list->coordinator().slots();
        const auto found = slots.find(index);
        return found == slots.end() ? nullptr : dynamic_cast<MonthSlotView*>(found->second);
    }

    // The cell of a day in the month's grid, while the grid is shown.
    DayCellView* cellOf(Date date) const {
        const int index = MonthLayoutIndex::index(date.chinaDate().year(), date.chinaDate().month());
        const MonthSlotView* slot = slotOf(index);
        const MonthBlockView* block = slot ? slot->blockView() : nullptr;
        if (!block)
            return nullptr;
        for (int r = 0; r < int(block->block().weeks.size()); ++r) {
            for (int c = 0; c < 7; ++c) {
                DayCellView* cell = block->cell(r, c);
                if (cell && cell->inputs().day.date == date)
                    return cell;
            }
        }
        return nullptr;
    }

    void wheel(QPoint angle, QPoint pixels = {}) {
        const QPointF at(160, 200);
        QWheelEvent event(at, scrollView().viewport()->mapToGlobal(at), pixels, angle, Qt::NoButton,
                          Qt::NoModifier, pixels.isNull() ? Qt::NoScrollPhase : Qt::ScrollUpdate, false);
        QApplication::sendEvent(scrollView().viewport(), &event);
    }

    // Every month in view shows its grid.
    bool restsWithoutSkeletons() const {
        const double y = scrollView().offsetY();
        const IndexRange visible = layout().visibleIndexRange(y, y + scrollView().viewportHeight());
        for (int m = visible.lower; m <= visible.upper; ++m) {
            if (!slotOf(m) || !slotOf(m)->showsBlock())
                return false;
        }
        return true;
    }

    // The list drawn on nothing: only the grids' and skeletons' own ink.
    QImage bareRendering() const {
        return test::picture(
            list->size(), [&](QPainter& painter) { list->render(&painter, {}, {}, QWidget::DrawChildren); });
    }

    int inkedPixels() const {
        const QImage image = bareRendering();
        int inked = 0;
        test::forEachPixel(image, QRectF(QPointF(), list->size()),
                           [&](int x, int y) { inked += qAlpha(image.pixel(x, y)) > 30 ? 1 : 0; });
        return inked;
    }

    // The list as it is drawn now, and the same months drawn `shift` points lower (the
    // offset moved up by as much), where rows near the edges now are away from them.
    std::pair<QImage, QImage> drawnAndShifted(double shift) {
        const double offset = scrollView().offsetY();
        const QImage drawn = bareRendering();
        scrollView().setOffsetY(offset - shift);
        const bool rested = QTest::qWaitFor([&] { return restsWithoutSkeletons(); });
        const QImage shifted = rested ? bareRendering() : QImage();
        scrollView().setOffsetY(offset);
        return {drawn, shifted};
    }

    // Pages one month at a time, each page at rest before the next.
    void page(int months) {
        for (int i = 0; i < std::abs(months); ++i) {
            vm->pageMonth(months > 0 ? 1 : -1);
            QTRY_VERIFY(!vm->scrollRequest() && !list->coordinator().programmaticTarget());
        }
    }

    bool inSight(const MonthBlockView* grid) const {
        const QWidget* viewport = scrollView().viewport();
        return grid->isVisible() &&
               QRect(grid->mapTo(viewport, QPoint(0, 0)), grid->size()).intersects(viewport->rect());
    }
    bool onlyGridsInSightHoldDrawings() const {
        const auto holding = list->blockViews().gridsHoldingDrawings();
        return std::all_of(holding.begin(), holding.end(),
                           [&](const MonthBlockView* grid) { return inSight(grid); });
    }

    QImage picture(ColorScheme scheme) {
        AppSettings::shared().setThemeMode(scheme == ColorScheme::dark ? AppThemeMode::dark
                                                                       : AppThemeMode::light);
        const QImage image = test::picture(list->size(), [&](QPainter& painter) {
            painter.fillRect(QRectF(QPointF(), list->size()), Constants::Tone::card.color(scheme));
            list->render(&painter, {}, {}, QWidget::DrawChildren);
        });
        AppSettings::shared().setThemeMode(AppThemeMode::light);
        return image;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

    void init() {
        vm = std::make_unique<CalendarViewModel>();
        list = std::make_unique<MonthListView>(*vm, dragSelection);
        list->resize(int(Constants::panelWidth), int(Constants::scrollViewportHeight));
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        QTRY_VERIFY(restsWithoutSkeletons());
    }
    void cleanup() {
        list.reset();
        vm.reset();
    }

    void opensOnTodaysMonthWithTodaySelected() {
        QCOMPARE(scrollView().offsetY(), centredOffset(m_today));
        DayCellView* today = cellOf(Date::from(2026, 3, 17));
        QVERIFY(today);
        QVERIFY(today->inputs().isSelected);
        QVERIFY(today->inputs().day.isToday);
        QVERIFY(today->isVisible());
        test::keepPicture(picture(ColorScheme::light), "month-list-light");
        test::keepPicture(picture(ColorScheme::dark), "month-list-dark");
    }

    void clickingADaySelectsIt() {
        DayCellView* cell = cellOf(Date::from(2026, 3, 20));
        QVERIFY(cell);
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        QCOMPARE(vm->selectedDate(), Date::from(2026, 3, 20));
        QVERIFY(cell->inputs().isSelected);
        QVERIFY(!cellOf(Date::from(2026, 3, 17))->inputs().isSelected);
        QTRY_COMPARE(cell->selectedFaceOpacity(), 1.0);
        test::keepPicture(picture(ColorScheme::light), "month-list-clicked");
    }

    // A notch of a mouse wheel glides three week rows instead of jumping.
    void wheelNotchGlidesThreeRows() {
        const double start = scrollView().offsetY();
        std::vector<double> seen;
        connect(&scrollView(), &InterruptibleScrollView::boundsChanged, this,
                [&] { seen.push_back(scrollView().offsetY()); });
        wheel({0, -120});
        QVERIFY(scrollView().offsetY() - start < InterruptibleScrollView::wheelNotchDistance);
        QTRY_COMPARE(scrollView().offsetY(), start + InterruptibleScrollView::wheelNotchDistance);
        const auto between = std::count_if(seen.begin(), seen.end(), [&](double y) {
            return y > start && y < start + InterruptibleScrollView::wheelNotchDistance;
        });
        QVERIFY2(between >= 2, qPrintable(QString::number(between)));
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));

        // Two quick notches add up.
        wheel({0, 120});
        wheel({0, 120});
        QTRY_COMPARE(scrollView().offsetY(), start - InterruptibleScrollView::wheelNotchDistance);
    }

    void trackpadScrollsOneToOne() {
        const double start = scrollView().offsetY();
        wheel({0, -30}, {0, -37});
        QCOMPARE(scrollView().offsetY(), start + 37);
        QVERIFY(!scrollView().isEasingWheel());
    }

    void wheelStopsTheBackToTodaySpring() {
        vm->scrollToMonth(m_today + 40, ScrollStyle::instant);
        QTRY_COMPARE(scrollView().offsetY(), centredOffset(m_today + 40));
        vm->scrollToToday();
        QTRY_VERIFY(vm->isScrollingToToday());
        QTRY_VERIFY(scrollView().offsetY() < centredOffset(m_today + 30));
        wheel({0, -120});
        QVERIFY(!vm->isScrollingToToday());
        QCOMPARE(vm->scrollRequest(), std::nullopt);
        QVERIFY(!list->coordinator().scrollDriver());
        QCOMPARE(vm->centerMonthIndex(), *list->coordinator().viewportCenterIndex());
        QVERIFY(vm->centerMonthIndex() > m_today + 2);
    }

    // However fast the wheel went, the months in view show their grids once it rests.
    void restingAfterAFlingShowsEveryGrid() {
        for (int i = 0; i < 40; ++i) {
            wheel({0, -120});
            QTest::qWait(5);
        }
        QTRY_VERIFY(!scrollView().isEasingWheel());
        QTRY_COMPARE(vm->centerMonthIndex(), *list->coordinator().viewportCenterIndex());
        QVERIFY(restsWithoutSkeletons());
    }

    // Back to today from far away: the months in view stay until the spring has moved them
    // out, so every frame of the way shows grids or skeletons, never the bare list.
    void backToTodayFromFarAwayShowsNoEmptyFrame() {
        vm->scrollToMonth(m_today + 18, ScrollStyle::instant);
        QTRY_VERIFY(restsWithoutSkeletons());
        std::vector<int> frames;
        QObject probe;
        const auto capture = [&] { frames.push_back(inkedPixels()); };
        connect(&scrollView(), &InterruptibleScrollView::boundsChanged, &probe, capture);
        connect(vm.get(), &CalendarViewModel::isScrollingToTodayChanged, &probe, capture);
        vm->scrollToToday();
        QTRY_VERIFY_WITH_TIMEOUT(!vm->isScrollingToToday() && !vm->scrollRequest(), 5000);
        capture();
        QVERIFY2(frames.size() > 10, qPrintable(QString::number(frames.size())));
        const int least = *std::min_element(frames.begin(), frames.end());
        QVERIFY2(least > 500, qPrintable(QString::number(least))); // a bare list has none
        QCOMPARE(scrollView().offsetY(), centredOffset(m_today));
        QTRY_VERIFY(restsWithoutSkeletons());
    }

    // The months fade out over the list's top and bottom edges instead of ending in a cut
    // through their digits; the rest of the list is drawn as it is.
    void theListsEdgesFadeOut() {
        const double height = list->height();
        const double fade = Constants::scrollBottomFadeHeight;
        const double shift = 40;
        const double start = scrollView().offsetY();
        int edgeInk = 0, middleInk = 0;
        for (int step = 0; step < 10; ++step) {
            scrollView().setOffsetY(start + step * 5);
            QTRY_VERIFY(restsWithoutSkeletons());
            // Drawn lower for the top edge, higher for the bottom one.
            for (const double by : {shift, -shift}) {
                const auto [drawn, shifted] = drawnAndShifted(by);
                QVERIFY(!shifted.isNull());
                const QRectF edge =
                    by > 0 ? QRectF(0, 0, list->width(), 2) : QRectF(0, height - 2, list->width(), 2);
                const QRectF middle(0, by > 0 ? fade + 1 : fade + 1 + shift, list->width(),
                                    height - 2 * fade - 2 - shift);
                const int dy = int(by * drawn.devicePixelRatio());
                // The last 2 points at the edge keep at most a fifth of their ink.
                int sharpEdge = 0, seenEdge = 0;
                test::forEachPixel(drawn, edge, [&](int x, int y) {
                    sharpEdge += qAlpha(shifted.pixel(x, y + dy));
                    seenEdge += qAlpha(drawn.pixel(x, y));
                });
                QVERIFY2(seenEdge <= sharpEdge / 5,
                         qPrintable(QStringLiteral("%1 of %2").arg(seenEdge).arg(sharpEdge)));
                edgeInk += sharpEdge;
                // Away from the edges all of it stays (a cell that fades in may differ a little).
                int sharpMiddle = 0, seenMiddle = 0;
                test::forEachPixel(drawn, middle, [&](int x, int y) {
                    sharpMiddle += qAlpha(shifted.pixel(x, y + dy));
                    seenMiddle += qAlpha(drawn.pixel(x, y));
                });
                QVERIFY2(std::abs(seenMiddle - sharpMiddle) <= sharpMiddle / 50,
                         qPrintable(QStringLiteral("%1 of %2").arg(seenMiddle).arg(sharpMiddle)));
                middleInk += sharpMiddle;
            }
        }
        QVERIFY(edgeInk > 0 && middleInk > 0); // digits did cross the edges
        scrollView().setOffsetY(start + 10);
        QTRY_VERIFY(restsWithoutSkeletons());
        test::keepPicture(picture(ColorScheme::light), "month-list-edges");
    }

    // Within the two fading bands every pixel keeps of its ink the share its distance from the
    // edge gives it: no part of a band is left out, cut short or drawn twice.
    void eachFadingRowKeepsItsShareOfTheInk() {
        const double fade = Constants::scrollBottomFadeHeight;
        const double height = list->height();
        const double shift = 40;
        const double start = scrollView().offsetY();
        int inked = 0;
        for (int step = 0; step < 6; ++step) {
            scrollView().setOffsetY(start + step * 7);
            QTRY_VERIFY(restsWithoutSkeletons());
            for (const double by : {shift, -shift}) {
                const auto [drawn, shifted] = drawnAndShifted(by);
                QVERIFY(!shifted.isNull());
                const qreal ratio = drawn.devicePixelRatio();
                const int dy = int(by * ratio);
                const QRectF band(0, by > 0 ? 0 : height - fade, list->width(), fade);
                int bandInk = 0, wrong = 0;
                test::forEachPixel(drawn, band, [&](int x, int y) {
                    const double fromEdge = by > 0 ? (y + 0.5) / ratio : height - (y + 0.5) / ratio;
                    const int sharp = qAlpha(shifted.pixel(x, y + dy));
                    const int expected = int(std::lround(sharp * fromEdge / fade));
                    bandInk += sharp > 0 ? 1 : 0;
                    wrong += std::abs(qAlpha(drawn.pixel(x, y)) - expected) > 3 ? 1 : 0;
                });
                // A cell that fades in may differ a little.
                QVERIFY2(wrong <= bandInk / 100,
                         qPrintable(QStringLiteral("%1 of %2").arg(wrong).arg(bandInk)));
                inked += bandInk;
            }
        }
        QVERIFY(inked > 0);
    }

    // Paging on and on keeps grids, and their day cells, only for the months near the centre.
    void pagingKeepsGridsOnlyNearTheCentre() {
        const auto grids = [&] { return list->findChildren<MonthBlockView*>().size(); };
        const auto cells = [&] { return list->findChildren<DayCellView*>().size(); };
        const qsizetype atOpening = grids();
        const qsizetype most = 2 * Constants::viewportMonthsEachSide + 1 + MonthBlockViewPool::spareLimit;
        QVERIFY2(atOpening <= most, qPrintable(QString::number(atOpening)));
        page(24);
        QTest::qWait(0); // the grids let go of are deleted on the next turn
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(grids() <= most, qPrintable(QString::number(grids())));
        QVERIFY2(cells() <= grids() * 42, qPrintable(QString::number(cells())));
        QVERIFY(restsWithoutSkeletons());
        page(-24);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(grids() <= most, qPrintable(QString::number(grids())));
        QVERIFY(cellOf(Date::from(2026, 3, 17)));
    }

    // Grids that paging took out of sight let go of their drawings once the list rests a
    // while, and a hidden list keeps none; the months in view stay drawn.
    void onlyGridsInSightKeepTheirDrawings() {
        page(1);
        page(1);
        QVERIFY2(!onlyGridsInSightHoldDrawings(), "paging should leave a drawn grid out of sight");
        QTRY_VERIFY(onlyGridsInSightHoldDrawings());
        QVERIFY(!list->blockViews().gridsHoldingDrawings().empty());
        QVERIFY(restsWithoutSkeletons());
        const QImage rested = bareRendering();
        page(-1);
        page(1);
        QCOMPARE(bareRendering(), rested); // a month drawn again looks as it did
        list->hide();
        QVERIFY(list->blockViews().gridsHoldingDrawings().empty());
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        QCOMPARE(bareRendering(), rested);
    }
};

QTEST_MAIN(TestMonthListView)
#include "TestMonthListView.moc"
