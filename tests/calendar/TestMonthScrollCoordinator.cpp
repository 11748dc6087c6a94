/*
 * Runs a real MonthScrollCoordinator and CalendarViewModel over a fake scroll surface that records
 * what it is told to show. Scrolls enter through the surface, whose offset changes reach the
 * coordinator as queued calls, or through model requests and performScroll(); the tests then read
 * back slots, cached blocks and the committed centre month. Much of this happens on later event
 * loop turns, so whether a test waits between two checks is part of what it proves. init() makes a
 * new model and surface, and start() must follow before the coordinator is used.
 */
#include "LogCapture.h"
#include "ManualClock.h"
#include "calendar/CalendarViewModel.h"
#include "calendar/MonthScrollCoordinator.h"
#include "calendar/MonthScrollSurface.h"
#include "model/MonthLayoutIndex.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace tembrel;

namespace {

const MonthLayoutIndex& layout() {
    return MonthLayoutIndex::shared();
}

// Keeps the arguments of the last show() and place() for comparison with the layout. A slot counts
// as showing its grid only with both a block and the materialize flag; without either it is a
// skeleton.
struct FakeSlot final : MonthSlot {
    int index = -1;
    std::optional<MonthBlock> block;
    bool materialized = false;
    double top = -1;

    void show(int i, const std::optional<MonthBlock>& b, bool materializeRealBlocks) override {
        index = i;
        block = b;
        materialized = materializeRealBlocks;
    }
    void place(double topY, double) override { top = topY; }
    bool showsGrid() const { return block && materialized; }
};

// A 405-point viewport over the whole document, reporting every change of its offset on a
// later turn, as the real scroll view does.
struct FakeSurface final : MonthScrollSurface {
    double height = 405;
    double offset = 0;
    double highestOffset = 0;
    MonthScrollCoordinator* coordinator = nullptr;
    std::vector<std::unique_ptr<FakeSlot>> created;

    double viewportHeight() const override { return height; }
    double offsetY() const override { return offset; }
    void setOffsetY(double y) override {
        const double clamped = std::clamp(y, 0.0, layout().maxOffsetY(height));
        if (clamped == offset)
            return;
        offset = clamped;
        highestOffset = std::max(highestOffset, offset);
        // The report arrives only when the event loop turns, not within setOffsetY(). Nothing is
        // posted while the pointer is null, which covers the coordinator's own constructor, since
        // start() sets it afterwards.
        if (coordinator)
            QMetaObject::invokeMethod(coordinator, &MonthScrollCoordinator::handleBoundsChange,
                                      Qt::QueuedConnection);
    }
    // The surface owns the slots; separate allocations keep the returned pointers valid as the
    // vector grows. Nothing is removed, so created.size() counts each slot requested since init().
    MonthSlot* createSlot() override { return created.emplace_back(std::make_unique<FakeSlot>()).get(); }
};

double centredOffset(int index, double height = 405) {
    return layout().clampOffsetY(layout().centerOffsetY(index, height), height);
}

} // namespace

class TestMonthScrollCoordinator : public QObject {
    Q_OBJECT

    // Tuesday 17 March 2026.
    test::ManualClock m_clock{Date::from(2026, 3, 17).addingSeconds(10 * 3600)};
    const int m_today = MonthLayoutIndex::index(2026, 3);

    // Declared before the surface and the coordinator because members are destroyed in reverse
    // order, and the coordinator is built on references to both.
    std::unique_ptr<CalendarViewModel> vm;
    FakeSurface surface;
    // Seconds, read by the coordinator through the lambda in start(). It is separate from m_clock
    // and from real time, and only userScroll() advances it.
    double now = 100;
    std::unique_ptr<MonthScrollCoordinator> coordinator;

    void start() {
        coordinator = std::make_unique<MonthScrollCoordinator>(surface, *vm, [this] { return now; });
        surface.coordinator = coordinator.get();
        QTest::qWait(0);
    }

    FakeSlot* slotOf(int index) const {
        const auto found = coordinator->slots().find(index);
        return found == coordinator->slots().end() ? nullptr : static_cast<FakeSlot*>(found->second);
    }

    // Lets queued work, background builds and timers run for a while.
    static void settle(int ms = 250) { QTest::qWait(ms); }

    // The user scrolls at a steady speed, one 1/60 s frame at a time.
    void userScroll(double pointsPerSecond, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Time moves first and the event is delivered in the same iteration, so the
            // coordinator sees each offset with its own time: 3200 points per second gives steps
            // of 53.3 points, 16.7 ms apart.
            now += 1.0 / 60;
            surface.setOffsetY(surface.offset + pointsPerSecond / 60);
            QCoreApplication::processEvents();
        }
    }

    int centre() const { return *coordinator->viewportCenterIndex(); }

private Q_SLOTS:
    void init() {
        vm = std::make_unique<CalendarViewModel>();
        // Frees the previous test's slots and clears the old coordinator pointer; cleanup() has
        // already destroyed the coordinator that used them.
        surface = {};
        now = 100;
    }
    void cleanup() {
        coordinator.reset();
        vm.reset();
    }

    void opensCentredOnTheModelsMonthWithItsBlocks() {
        vm->scrollToMonth(0, ScrollStyle::instant); // made before the list exists: dropped
        start();
        QCOMPARE(vm->scrollRequest(), std::nullopt);
        QCOMPARE(surface.offset, centredOffset(m_today));
        QCOMPARE(centre(), m_today);
        // Ten months either side of the centre plus the centre itself: 2 * 10 + 1 = 21.
        QCOMPARE(coordinator->slots().size(), std::size_t(21));
        const IndexRange visible =
            layout().visibleIndexRange(surface.offset, surface.offset + surface.height);
        for (const auto& [index, slot] : coordinator->slots()) {
            const auto* fake = static_cast<FakeSlot*>(slot);
            QCOMPARE(fake->index, index);
            QCOMPARE(fake->top, layout().topY(index));
            QVERIFY(fake->block); // built at once around the centre
            // The months in view show their grids; those further out are skeletons.
            QCOMPARE(fake->materialized, visible.contains(index));
        }
    }

    void slotsAreRecycledNotCreated() {
        start();
        QCOMPARE(surface.created.size(), std::size_t(21));
        // The old window, today -10 to +10, and the new one, +20 to +40, do not overlap, so all 21
        // views must be reused at once.
        coordinator->performScroll(m_today + 30, ScrollStyle::instant);
        QCOMPARE(coordinator->slots().size(), std::size_t(21));
        QCOMPARE(coordinator->slots().begin()->first, m_today + 20);
        coordinator->performScroll(m_today + 35, ScrollStyle::instant);
        QCOMPARE(coordinator->slots().size(), std::size_t(21));
        QVERIFY(coordinator->recycleBin().empty());
        // At the start of the range the window is cut short; the spare views wait in the bin.
        coordinator->performScroll(0, ScrollStyle::instant);
        // Only months 0 to 10 of the window exist, which takes 11 slots and leaves 21 - 11 = 10 in
        // the bin.
        QCOMPARE(coordinator->slots().size(), std::size_t(11));
        QCOMPARE(coordinator->recycleBin().size(), std::size_t(10));
        QCOMPARE(surface.created.size(), std::size_t(21));
        for (const auto& spare : coordinator->recycleBin())
            QVERIFY(!static_cast<FakeSlot*>(spare)->showsGrid()); // retired views show skeletons
    }

    void prefetchLeadsInTheScrollDirection_data() {
        QTest::addColumn<double>("speed");
        QTest::addColumn<int>("behind");
        QTest::addColumn<int>("ahead");
        QTest::newRow("down at 3200 pt/s") << 3200.0 << -2 << 13;
        QTest::newRow("up at 3200 pt/s") << -3200.0 << -13 << 2;
        // At this speed one frame moves 667 points, more than the 405-point viewport, and the
        // expected lead drops from 13 months to 4.
        QTest::newRow("a jump is not a scroll") << 40000.0 << -2 << 4;
    }
    void prefetchLeadsInTheScrollDirection() {
        QFETCH(double, speed);
        start();
        userScroll(speed, 3);
        const int c = centre();
        QFETCH(int, behind);
        QFETCH(int, ahead);
        QCOMPARE(coordinator->dataRange(), (IndexRange{c + behind, c + ahead}));
        QCOMPARE(vm->monthBlocks().dataRange(), coordinator->dataRange());
        // Every month of the window is cached or on its way.
        for (int i = c + behind; i <= c + ahead; ++i)
            QVERIFY(vm->monthBlocks().cached(i) || vm->monthBlocks().pendingBuilds().contains(i));
    }

    void restingCommitsTheCentreAndEvicts() {
        start();
        QVERIFY(vm->monthBlocks().cached(m_today - 10));
        // These frames do not wait for real time to pass, whereas the idle timer does, so it is
        // still pending at the checks before settle().
        userScroll(3000, 150); // some 25 months onwards
        const int c = centre();
        QVERIFY(c > m_today + 20);
        QVERIFY(coordinator->isIdleTimerRunning());
        QCOMPARE(vm->centerMonthIndex(), m_today); // not while moving
        settle();
        QCOMPARE(vm->centerMonthIndex(), c);
        // The window wanted while moving, with its slack; nothing further out stays.
        const IndexRange wanted = coordinator->dataRange();
        QCOMPARE(wanted.lower, c - 2);
        // Six months of slack on each side make c - 8 the lowest month kept. With c above m_today
        // + 20, month m_today - 10 must be gone.
        QCOMPARE(vm->monthBlocks().retentionRange(), (IndexRange{wanted.lower - 6, wanted.upper + 6}));
        QVERIFY(!vm->monthBlocks().cached(m_today - 10));
        for (int i = c - 2; i <= c + 2; ++i)
            QVERIFY(slotOf(i)->showsGrid());
    }

    void aVisibleMonthIsNeverEmptyAtRest() {
        start();
        test::LogCapture log;
        const int far = m_today + 400;
        // No event loop turn separates this call from the checks below, so the grids they find
        // were filled within the call.
        coordinator->performScroll(far, ScrollStyle::instant); // commits before any build can arrive
        const IndexRange visible =
            layout().visibleIndexRange(surface.offset, surface.offset + surface.height);
        for (int m = visible.lower; m <= visible.upper; ++m) {
            QVERIFY(
                log.contains(QStringLiteral("[tembrel] 可视区月份 %1 在滚停后仍无数据，已同步补建").arg(m)));
            QVERIFY2(slotOf(m)->showsGrid(), qPrintable(QString::number(m))); // filled at once
        }
        // One line per visible month: a month reported twice, or one outside the viewport, would
        // raise the count.
        QCOMPARE(log.lines().filter(QStringLiteral("可视区月份")).size(),
                 qsizetype(visible.upper - visible.lower + 1));
    }

    void anEvictedMonthFallsBackToItsSkeleton() {
        start();
        QVERIFY(slotOf(m_today + 1)->showsGrid());
        // The argument is the range to keep, so months other than m_today lose their blocks.
        vm->monthBlocks().evict({m_today, m_today});
        QVERIFY(slotOf(m_today + 1)->showsGrid()); // the event arrives on a later turn
        settle(0);
        QVERIFY(!slotOf(m_today + 1)->block);
        QVERIFY(slotOf(m_today)->showsGrid());
    }

    void pagingCentresFirstThenMoves() {
        start();
        surface.setOffsetY(centredOffset(m_today) + 30);
        settle();
        vm->pageMonth(1);
        // Both conditions are needed: while a request still waits to be taken up there may be no
        // target yet, and the wait would end too early.
        QTRY_VERIFY(!coordinator->programmaticTarget() && !vm->scrollRequest());
        QCOMPARE(surface.offset, centredOffset(m_today)); // March centred
        vm->pageMonth(1);
        QTRY_VERIFY(!coordinator->programmaticTarget() && !vm->scrollRequest());
        QCOMPARE(surface.offset, centredOffset(m_today + 1)); // then April
        QCOMPARE(vm->centerMonthIndex(), m_today + 1);
    }

    // No month can sit in the middle of the viewport at the two ends; paging still moves on.
    void pagingWorksAtBothEnds() {
        start();
        coordinator->performScroll(0, ScrollStyle::instant);
        QCOMPARE(surface.offset, 0.0);
        // Month 0 rests at offset 0 without being in the middle. If paging compared the offset
        // with the unclamped centring position, its centre-first step would scroll to 0 again and
        // again and never move on.
        vm->pageMonth(1);
        QTRY_VERIFY(!coordinator->programmaticTarget() && !vm->scrollRequest());
        QVERIFY(surface.offset > 0);
        coordinator->performScroll(MonthLayoutIndex::maxIndex, ScrollStyle::instant);
        const double end = surface.offset;
        vm->pageMonth(-1);
        QTRY_VERIFY(!coordinator->programmaticTarget() && !vm->scrollRequest());
        QVERIFY(surface.offset < end);
    }

    void animatedScrollPastTheEndStopsAtTheEnd() {
        start();
        vm->scrollToMonth(5000, ScrollStyle::animated);
        QTRY_VERIFY(coordinator->scrollDriver());
        // 5000 is cut to the last month. The data window, five months either side of the target,
        // is cut there too, leaving maxIndex - 5 to maxIndex.
        QCOMPARE(coordinator->programmaticTarget(), std::optional<int>(MonthLayoutIndex::maxIndex));
        // While it runs the data window is the target's.
        QCOMPARE(coordinator->dataRange(),
                 (IndexRange{MonthLayoutIndex::maxIndex - 5, MonthLayoutIndex::maxIndex}));
        QTRY_VERIFY_WITH_TIMEOUT(!coordinator->programmaticTarget(), 3000);
        QCOMPARE(surface.offset, layout().maxOffsetY(surface.height));
        QCOMPARE(surface.highestOffset, layout().maxOffsetY(surface.height));
        // Compared with centre() rather than maxIndex, because at the end of the document the last
        // month does not sit in the middle of the viewport.
        QCOMPARE(vm->centerMonthIndex(), centre());
    }

    void tinyAnimatedScrollIsInstant() {
        start();
        surface.setOffsetY(centredOffset(m_today) - 0.4);
        settle();
        std::vector<bool> flags;
        // Samples the flag at each notification, so a brief rise to true is caught even if it has
        // fallen again before the checks.
        connect(vm.get(), &CalendarViewModel::isScrollingToTodayChanged, this,
                [&] { flags.push_back(vm->isScrollingToToday()); });
        vm->scrollToToday();
        settle(0);
        QVERIFY(!coordinator->scrollDriver());
        QCOMPARE(surface.offset, centredOffset(m_today));
        QVERIFY(!vm->isScrollingToToday());
        // Without at least one notification the none_of check below would hold for an empty list.
        QVERIFY(!flags.empty());
        QVERIFY(std::none_of(flags.begin(), flags.end(), [](bool raised) { return raised; }));
        QCOMPARE(vm->scrollRequest(), std::nullopt);
    }

    void userTakesOverTheBackToTodaySpring() {
        start();
        coordinator->performScroll(m_today + 40, ScrollStyle::instant);
        vm->scrollToToday();
        settle(0);
        QVERIFY(vm->isScrollingToToday());
        QVERIFY(coordinator->scrollDriver() && coordinator->scrollDriver()->isRunning());
        // Scrolling back to today lowers the offset. The spring must be caught between months +30
        // and +10, a gap wide enough to allow for the polling interval.
        QTRY_VERIFY(surface.offset < centredOffset(m_today + 30)); // under way
        QVERIFY(surface.offset > centredOffset(m_today + 10));

        coordinator->handleUserScrollTakeover(); // what a wheel event does first
        // No event loop turn follows the takeover, so driver, target, centre, flag and request
        // must all be updated within that call.
        QVERIFY(!coordinator->scrollDriver());
        QVERIFY(!coordinator->programmaticTarget());
        QCOMPARE(vm->centerMonthIndex(), centre());
        QVERIFY(!vm->isScrollingToToday());
        QCOMPARE(vm->scrollRequest(), std::nullopt);
        const double stoppedAt = surface.offset;
        settle();
        QCOMPARE(surface.offset, stoppedAt);
    }

    void onlyTheCurrentScrollCompletes() {
        start();
        coordinator->performScroll(m_today + 20, ScrollStyle::animated);
        const int first = coordinator->programmaticToken();
        coordinator->performScroll(m_today - 20, ScrollStyle::animated);
        const int second = coordinator->programmaticToken();
        QVERIFY(second != first);

        // A completion carrying an old token must leave the newer scroll's target and spring
        // alone.
        coordinator->completeProgrammaticScroll(first, std::nullopt); // the replaced spring settling
        QCOMPARE(coordinator->programmaticTarget(), std::optional<int>(m_today - 20));
        QVERIFY(coordinator->scrollDriver()->isRunning());

        QSignalSpy commits(vm.get(), &CalendarViewModel::scrollRequestChanged);
        // The first call ends the scroll; the second, with the same token, finds nothing left to
        // complete and must not emit again.
        coordinator->completeProgrammaticScroll(second, std::nullopt);
        coordinator->completeProgrammaticScroll(second, std::nullopt);
        QCOMPARE(commits.count(), 1);
        QVERIFY(!coordinator->programmaticTarget());
        // The target month is committed although the spring has had no event loop turn in which to
        // travel there.
        QCOMPARE(vm->centerMonthIndex(), m_today - 20);
        settle();
        QCOMPARE(commits.count(), 1); // and nothing later either
    }
};

QTEST_GUILESS_MAIN(TestMonthScrollCoordinator)
#include "TestMonthScrollCoordinator.moc"
