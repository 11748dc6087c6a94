/*
 * Builds month grids on worker threads while the main thread changes the same CalendarDataService,
 * then checks the grids after the workers have been joined. One test compares four parallel builds
 * with a serial build on a fresh service, the other swaps the anniversary source during building
 * and looks for grids that mix two sources. The checks wait for the join because a failing
 * QCOMPARE or QVERIFY returns at once, and destroying a std::thread that is still joinable ends
 * the program.
 */
#include "model/AnniversaryDays.h"
#include "model/MonthGrid.h"
#include "model/MonthLayoutIndex.h"

#include <QTest>
#include <thread>
#include <vector>

using namespace tembrel;

// Month grids are built on a worker thread while the main thread reads the same layout index
// and annotation tables and holiday data arrives.
class TestMonthGridThreads : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void concurrentBuildsAgreeWithSerialOnes() {
        constexpr int first = 1000; // 1984 ... 1985, far from the holiday years applied below
        constexpr int count = 24;
        const auto service = CalendarDataService::create();
        // Sized before the threads start and not resized afterwards, so each worker can fill its
        // own slot without a lock.
        std::vector<std::vector<MonthBlock>> built(4);
        std::vector<double> heights(built.size());
        std::vector<std::thread> workers;
        for (std::size_t t = 0; t < built.size(); ++t) {
            // t is copied because the loop variable moves on while the worker runs; the rest is
            // captured by reference and outlives the joins.
            workers.emplace_back([&, t] {
                heights[t] = MonthLayoutIndex::shared().totalHeight(); // created by whichever comes first
                for (int i = first; i < first + count; ++i)
                    built[t].push_back(buildMonthBlock(i, *service));
            });
        }
        for (int year = 2024; year <= 2027; ++year)
            service->applyHolidayBatch(
                {{QStringLiteral("元旦"), QStringLiteral("%1-01-01").arg(year), true}});
        for (std::thread& worker : workers)
            worker.join();

        // This service gets no holiday batch, so equality also shows that the 2024 to 2027
        // holidays did not leak into other years.
        const auto serial = CalendarDataService::create();
        for (const double height : heights)
            QCOMPARE(height, MonthLayoutIndex::shared().totalHeight());
        for (const auto& blocks : built) {
            QCOMPARE(int(blocks.size()), count);
            for (int k = 0; k < count; ++k)
                QCOMPARE(blocks[std::size_t(k)], buildMonthBlock(first + k, *serial));
        }
    }

    // Anniversaries installed while grids are built: each grid reads one set, whole.
    void anniversariesSwappedDuringBuilds() {
        struct EveryDay final : AnniversaryDays {
            bool hasAnniversary(QDate) const override { return true; }
            QStringList lines(QDate) const override { return {}; }
        };
        const auto service = CalendarDataService::create();
        const auto everyDay = std::make_shared<EveryDay>();
        std::vector<MonthBlock> built;
        std::thread worker([&] {
            for (int round = 0; round < 20; ++round)
                for (int i = 1000; i < 1012; ++i)
                    built.push_back(buildMonthBlock(i, *service));
        });
        for (int swap = 0; swap < 2000; ++swap)
            service->setAnniversaries(swap % 2 == 0 ? everyDay : nullptr);
        worker.join();
        for (const MonthBlock& block : built) {
            int marked = 0;
            int days = 0;
            for (const auto& week : block.weeks)
                for (const DayInfo& day : week) {
                    days += day.isPlaceholder ? 0 : 1;
                    marked += day.hasAnniversary ? 1 : 0;
                }
            // The source marks either every date or none, so a 31-day month must count 0 or 31. A
            // count of 17 would mean the source changed halfway through the grid, and a marked
            // placeholder would push the count above the days.
            QVERIFY(marked == 0 || marked == days);
        }
    }
};

QTEST_GUILESS_MAIN(TestMonthGridThreads)
#include "TestMonthGridThreads.moc"
