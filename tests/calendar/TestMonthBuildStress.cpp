#include "ManualClock.h"
#include "calendar/MonthBlockCache.h"
#include "model/CalendarDataService.h"
#include "model/ScrollTuning.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <map>

using namespace tembrel;

namespace {

using CalendarDateRange::clamp;

// Mirrors what the cache has announced: a month is cached from its ready event until its
// eviction. Any other ready event for a month already cached would be a cached block
// replaced by a later build.
struct AnnouncedCache {
    std::map<int, MonthBlock> blocks;
    int replaced = 0;
    int wrongContent = 0;

    void watch(MonthBlockCache& cache) {
        QObject::connect(&cache, &MonthBlockCache::monthBlockReady, &cache, [this, &cache](int i) {
            const auto block = cache.cached(i);
            if (!block || block->index != i)
                ++wrongContent;
            else if (!blocks.insert_or_assign(i, *block).second)
                ++replaced;
        });
        QObject::connect(&cache, &MonthBlockCache::monthBlockEvicted, &cache,
                         [this](int i) { blocks.erase(i); });
    }

    bool matches(const MonthBlockCache& cache) const {
        for (const auto& [i, block] : blocks) {
            if (cache.cached(i) != block)
                return false;
        }
        return true;
    }
};

class Stress {
public:
    Stress(MonthBlockCache& cache, quint32 seed) : m_cache(cache), m_random(seed) {}

    int index() {
        const int roll = m_random.bounded(100);
        if (roll == 0)
            return -5;
        if (roll == 1)
            return 5000;
        return 1420 + m_random.bounded(140);
    }

    IndexRange range() {
        const int lower = index();
        return {lower, lower + m_random.bounded(12) - 1}; // sometimes reversed
    }

    // One random operation of the month list; true when it asked for a holiday reload.
    bool step(bool withReloads) {
        const int roll = m_random.bounded(100);
        if (roll < 45) {
            m_cache.request(index());
        } else if (roll < 70) {
            const IndexRange wanted = range();
            m_cache.updateDataWindow(index(), wanted, m_random.bounded(3) == 0);
            checkRetention(wanted);
        } else if (roll < 82) {
            m_cache.evict(m_cache.retentionRange());
        } else if (roll < 90) {
            m_cache.ensure(index());
        } else if (roll < 93) {
            m_cache.prewarm(index(), int(m_random.bounded(3)));
        } else if (withReloads && roll < 95) {
            m_cache.reloadAfterHolidayData();
            return true;
        }
        if (m_random.bounded(4) == 0)
            QCoreApplication::processEvents(); // lets completions land between operations
        return false;
    }

    int retentionFaults = 0;

private:
    void checkRetention(IndexRange wanted) {
        const IndexRange data{clamp(wanted.lower), clamp(wanted.upper)};
        if (data.upper < data.lower)
            return;
        const IndexRange retention = m_cache.retentionRange();
        if (m_cache.dataRange() != data ||
            retention.lower > clamp(data.lower - Constants::retentionSlackMonths) ||
            retention.upper < clamp(data.upper + Constants::retentionSlackMonths))
            ++retentionFaults;
    }

    MonthBlockCache& m_cache;
    QRandomGenerator m_random;
};

// Waits until the worker has run everything queued so far, holiday reloads included: a
// build queued last has come back.
void drain(MonthBlockCache& cache) {
    int probe = 0;
    while (cache.cached(probe))
        ++probe;
    cache.request(probe);
    QTRY_VERIFY_WITH_TIMEOUT(cache.pendingBuilds().empty(), 60000);
}

} // namespace

class TestMonthBuildStress : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2025, 3, 1).addingSeconds(9 * 3600)};

private Q_SLOTS:
    void backgroundBuildsNeverReplaceACachedMonth() {
        MonthBlockCache cache(CalendarDataService::shared(), 1490);
        AnnouncedCache announced;
        announced.watch(cache);
        Stress stress(cache, 20250301);
        for (int op = 0; op < 4000; ++op)
            stress.step(false);
        drain(cache);
        QCOMPARE(stress.retentionFaults, 0);
        QCOMPARE(announced.replaced, 0);
        QCOMPARE(announced.wrongContent, 0);
        QVERIFY(announced.matches(cache));
    }

    void holidayReloadsAmongBuilds() {
        MonthBlockCache cache(CalendarDataService::shared(), 1490);
        AnnouncedCache announced;
        announced.watch(cache);
        Stress stress(cache, 20261226);
        int reloads = 0;
        for (int op = 0; op < 3000; ++op) {
            if (op % 500 == 0) {
                // New holiday data, then the reloads among the builds pick it up. Applied
                // while the worker is idle: the service's table copies share their storage,
                // and ThreadSanitizer cannot follow Qt's copy-on-write across threads.
                drain(cache);
                CalendarDataService::shared().applyHolidayBatch(
                    {{QStringLiteral("节%1").arg(op), QStringLiteral("2025-03-%1").arg(10 + op / 500),
                      true}});
            }
            reloads += stress.step(true) ? 1 : 0;
        }
        drain(cache);
        QVERIFY(reloads > 10);
        QCOMPARE(stress.retentionFaults, 0);
        QCOMPARE(announced.wrongContent, 0);
        QVERIFY(announced.matches(cache));
        // After the last reload the cache holds exactly what was announced.
        for (int i = 0; i <= CalendarDateRange::maxIndex; ++i)
            QCOMPARE(cache.cached(i).has_value(), announced.blocks.contains(i));
    }
};

QTEST_GUILESS_MAIN(TestMonthBuildStress)
#include "TestMonthBuildStress.moc"
