/*
 * Checks the functions that decide which months to load around a scroll position. requiredRange
 * turns a centre and a scroll velocity into a range, dataWindow lets a jump target replace that
 * range, reloadWindow widens a given range around a centre, and fetchOrder sorts a range by
 * distance from the centre. The bounds are passed in, so the tests need no layout index or other
 * setup.
 */
#include "model/MonthPrefetchPlanner.h"

#include <QTest>
#include <limits>

using namespace tembrel;
using namespace tembrel::MonthPrefetchPlanner;

namespace {

const IndexRange allMonths{0, 2387};

} // namespace

// Needed to carry these types through the data tables, since QFETCH reads its columns from
// QVariant storage.
Q_DECLARE_METATYPE(IndexRange)
Q_DECLARE_METATYPE(std::vector<int>)

namespace QTest {
template <> char* toString(const IndexRange& range) {
    return qstrdup(qPrintable(QStringLiteral("%1...%2").arg(range.lower).arg(range.upper)));
}
} // namespace QTest

class TestMonthPrefetchPlanner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void requiredRange_data() {
        QTest::addColumn<int>("center");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<IndexRange>("expected");
        QTest::newRow("at rest") << 100 << 0.0 << IndexRange{98, 104};
        QTest::newRow("slow downward scroll keeps minAhead") << 100 << 300.0 << IndexRange{98, 104};
        // 3200 at 320 per month is 10 months a second, and the range reaches 10 + 3 = 13 months
        // ahead while 2 stay behind. For 1760 the 5.5 months count as 6, giving 9 ahead.
        QTest::newRow("10 months a second downward") << 100 << 3200.0 << IndexRange{98, 113};
        QTest::newRow("10 months a second upward") << 100 << -3200.0 << IndexRange{87, 102};
        QTest::newRow("half a month rounds up") << 100 << 1760.0 << IndexRange{98, 109};
        QTest::newRow("fast scroll capped at maxAhead") << 100 << 1e12 << IndexRange{98, 118};
        // Converting infinity to int is undefined in C++, so the cap of 18 months has to apply
        // before the result becomes an integer: 100 - 18 = 82.
        QTest::newRow("infinite velocity upward")
            << 100 << -std::numeric_limits<double>::infinity() << IndexRange{82, 102};
        QTest::newRow("at the end") << 2387 << 0.0 << IndexRange{2385, 2387};
        QTest::newRow("at the start upward") << 0 << -3200.0 << IndexRange{0, 2};
        // The centre is clamped to 2387 first, so the result equals that of a rest position at the
        // end.
        QTest::newRow("centre beyond the bounds") << 5000 << 0.0 << IndexRange{2385, 2387};
    }
    void requiredRange() {
        QFETCH(int, center);
        QFETCH(double, velocity);
        QTEST(MonthPrefetchPlanner::requiredRange(center, velocity, allMonths), "expected");
    }

    void tuningIsHonoured() {
        // The minimum ahead is 4 but the maximum is 0, and the maximum wins, so nothing after the
        // centre is loaded.
        QCOMPARE(MonthPrefetchPlanner::requiredRange(100, 5000, allMonths, {2, 4, 0, 320}),
                 (IndexRange{98, 100}));
        // A negative count behind acts as 0 and does not move the lower end past the centre.
        QCOMPARE(MonthPrefetchPlanner::requiredRange(100, 0, allMonths, {-3, 1, 5, 320}),
                 (IndexRange{100, 103}));
        // With a month height of 0 the speed in months has no finite value, and the range ends at
        // the cap: 100 + 18.
        QCOMPARE(MonthPrefetchPlanner::requiredRange(100, 500, allMonths, {2, 4, 18, 0}),
                 (IndexRange{98, 118}));
        QCOMPARE(MonthPrefetchPlanner::requiredRange(50, 0, {40, 60}), (IndexRange{48, 54}));
    }

    void dataWindowPrefersTheProgrammaticTarget() {
        // The target replaces the range around centre 100 completely, but it is still cut to the
        // bounds.
        QCOMPARE(dataWindow(100, 0, IndexRange{2380, 2400}, allMonths), (IndexRange{2380, 2387}));
        QCOMPARE(dataWindow(100, -3200, std::nullopt, allMonths), (IndexRange{87, 102}));
    }

    void reloadWindow() {
        // The result covers both the centre plus or minus the radius and the given range, then is
        // cut to the bounds. A given range wider than the radius, such as 1470 to 1520, is kept
        // whole.
        QCOMPARE(MonthPrefetchPlanner::reloadWindow(1490, {1488, 1494}, 10, allMonths),
                 (IndexRange{1480, 1500}));
        QCOMPARE(MonthPrefetchPlanner::reloadWindow(1490, {1470, 1520}, 10, allMonths),
                 (IndexRange{1470, 1520}));
        QCOMPARE(MonthPrefetchPlanner::reloadWindow(2385, {2380, 2387}, 10, allMonths),
                 (IndexRange{2375, 2387}));
        // The centre is raised to 0 and the negative radius does not shrink the given range.
        QCOMPARE(MonthPrefetchPlanner::reloadWindow(-9, {0, 3}, -4, allMonths), (IndexRange{0, 3}));
    }

    void fetchOrder_data() {
        QTest::addColumn<IndexRange>("range");
        QTest::addColumn<int>("center");
        QTest::addColumn<std::vector<int>>("order");
        QTest::newRow("from the lower end") << IndexRange{3, 7} << 3 << std::vector<int>{3, 4, 5, 6, 7};
        // Months are ordered by distance, and on a tie the lower one goes first: 4 before 6, then
        // 3 before 7.
        QTest::newRow("from the middle, lower side first")
            << IndexRange{3, 7} << 5 << std::vector<int>{5, 4, 6, 3, 7};
        // Once 7 is taken the upper side is used up, and the order continues downwards with 4 and
        // 3.
        QTest::newRow("uneven sides") << IndexRange{3, 7} << 6 << std::vector<int>{6, 5, 7, 4, 3};
        QTest::newRow("centre clamped into the range")
            << IndexRange{3, 7} << 100 << std::vector<int>{7, 6, 5, 4, 3};
        QTest::newRow("one month") << IndexRange{4, 4} << 0 << std::vector<int>{4};
        // A lower end above the upper end means an empty range, which gives no months rather than
        // the clamped centre.
        QTest::newRow("empty range") << IndexRange{5, 4} << 5 << std::vector<int>{};
    }
    void fetchOrder() {
        QFETCH(IndexRange, range);
        QFETCH(int, center);
        QTEST(MonthPrefetchPlanner::fetchOrder(range, center), "order");
    }
};

QTEST_GUILESS_MAIN(TestMonthPrefetchPlanner)
#include "TestMonthPrefetchPlanner.moc"
