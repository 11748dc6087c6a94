#include "model/YearTermJulianDays.h"

#include <QTest>
#include <thread>
#include <vector>

using namespace tembrel;

// Year lists are asked for from the main thread and the month-build thread at once; the first
// calls also create the expanded correction table. Runs under ThreadSanitizer too.
class TestYearTermThreads : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void concurrentFirstUseGivesTheSameLists() {
        // 1950 goes through the corrected low branch, 2025 through the high one.
        const std::vector<int> years{1950, 2025, 1950, 2025, 1901, 2099};
        std::vector<QList<double>> concurrent(years.size());
        {
            std::vector<std::jthread> threads;
            for (std::size_t i = 0; i < years.size(); ++i)
                threads.emplace_back([&, i] { concurrent[i] = yearTermJulianDays(years[i]); });
        }
        for (std::size_t i = 0; i < years.size(); ++i)
            QCOMPARE(concurrent[i], yearTermJulianDays(years[i]));
    }
};

QTEST_GUILESS_MAIN(TestYearTermThreads)
#include "TestYearTermThreads.moc"
