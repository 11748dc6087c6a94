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
        std::vector<std::vector<MonthBlock>> built(4);
        std::vector<double> heights(built.size());
        std::vector<std::thread> workers;
        for (std::size_t t = 0; t < built.size(); ++t) {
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

        const auto serial = CalendarDataService::create();
        for (const double height : heights)
            QCOMPARE(height, MonthLayoutIndex::shared().totalHeight());
        for (const auto& blocks : built) {
            QCOMPARE(int(blocks.size()), count);
            for (int k = 0; k < count; ++k)
                QCOMPARE(blocks[std::size_t(k)], buildMonthBlock(first + k, *serial));
        }
    }
};

QTEST_GUILESS_MAIN(TestMonthGridThreads)
#include "TestMonthGridThreads.moc"
