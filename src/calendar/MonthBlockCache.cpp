#include "calendar/MonthBlockCache.h"

#include "model/CalendarDateRange.h"
#include "model/MonthGrid.h"
#include "model/MonthPrefetchPlanner.h"
#include "model/ScrollTuning.h"
#include "model/SystemLog.h"

#include <algorithm>
#include <vector>

namespace tembrel {

// The worker only computes grids; the cache's state is touched by the completions, which run
// on the main thread. The worker may refer to the cache: the queue is the cache's last member,
// so it is stopped before any part of the cache goes away, and completions still waiting in
// the inbox are dropped with the cache.

using CalendarDateRange::clamp;

MonthBlockCache::MonthBlockCache(CalendarDataService& service, int center, QObject* parent)
    : QObject(parent), m_service(service), m_dataRange(MonthLayoutIndex::window(clamp(center))),
      m_retentionRange(m_dataRange), m_liveViewportCenter(clamp(center)) {}

MonthBlockCache::~MonthBlockCache() = default;

void MonthBlockCache::updateDataWindow(int center, IndexRange range, bool isSettling) {
    m_liveViewportCenter = clamp(center);
    const IndexRange wanted{clamp(range.lower), clamp(range.upper)};
    if (wanted.upper < wanted.lower)
        return;
    const auto withSlack = [](IndexRange months) {
        return IndexRange{clamp(months.lower - Constants::retentionSlackMonths),
                          clamp(months.upper + Constants::retentionSlackMonths)};
    };
    const auto hull = [](IndexRange a, IndexRange b) {
        return IndexRange{std::min(a.lower, b.lower), std::max(a.upper, b.upper)};
    };
    const IndexRange previous = withSlack(m_dataRange);
    m_dataRange = wanted;
    const IndexRange slack = withSlack(wanted);
    if (isSettling) {
        m_retentionRange = slack;
        return;
    }
    m_retentionRange = hull(slack, m_retentionRange);
    // A scroll that never settles (a held key, endless wheeling) would otherwise keep every
    // month it passed until it ends: keep only the last two wishes.
    if (std::ptrdiff_t(m_blocks.size()) > Constants::retentionLimitMonths) {
        m_retentionRange = hull(slack, previous);
        evictOutside(slack, previous);
    }
}

std::optional<MonthBlock> MonthBlockCache::cached(int index) const {
    const auto found = m_blocks.find(clamp(index));
    if (found == m_blocks.end())
        return std::nullopt;
    return found->second;
}

void MonthBlockCache::store(MonthBlock block) {
    const int index = block.index;
    m_blocks.insert_or_assign(index, std::move(block));
    Q_EMIT monthBlockReady(index);
}

MonthBlock MonthBlockCache::ensure(int index) {
    const int i = clamp(index);
    if (const auto found = m_blocks.find(i); found != m_blocks.end())
        return found->second;
    MonthBlock block = buildMonthBlock(i, m_service);
    store(block);
    return block;
}

void MonthBlockCache::prewarm(int center, int radius) {
    const IndexRange window = MonthLayoutIndex::window(clamp(center), radius);
    for (int i = window.lower; i <= window.upper; ++i) {
        if (!m_blocks.contains(i))
            store(buildMonthBlock(i, m_service));
    }
}

void MonthBlockCache::request(int index) {
    const int i = clamp(index);
    if (m_blocks.contains(i) || m_pendingBuilds.contains(i))
        return;
    m_pendingBuilds.insert(i);
    m_buildQueue.async([this, i] {
        m_completions.post(
            [this, block = buildMonthBlock(i, m_service)]() mutable { applyBuilt(std::move(block)); });
    });
}

void MonthBlockCache::applyBuilt(MonthBlock block) {
    const int i = block.index;
    m_pendingBuilds.erase(i);
    if (m_blocks.contains(i))
        return; // built meanwhile by a synchronous path or the holiday reload; theirs stays
    if (m_retentionRange.contains(i)) {
        store(std::move(block));
        return;
    }
    systemLog(QStringLiteral("[tembrel] 丢弃月块构建结果 %1：已不在保留窗口 %2...%3 内")
                  .arg(i)
                  .arg(m_retentionRange.lower)
                  .arg(m_retentionRange.upper));
}

void MonthBlockCache::evict(IndexRange except) {
    // Most calls find the cache within bounds; they cost one comparison.
    if (std::ptrdiff_t(m_blocks.size()) <= std::ptrdiff_t(except.upper) - except.lower + 1)
        return;
    evictOutside(except, except);
}

void MonthBlockCache::evictOutside(IndexRange kept, IndexRange alsoKept) {
    std::vector<int> outside;
    for (const auto& [i, block] : m_blocks) {
        if (!kept.contains(i) && !alsoKept.contains(i))
            outside.push_back(i);
    }
    for (int i : outside)
        m_blocks.erase(i);
    for (int i : outside)
        Q_EMIT monthBlockEvicted(i);
}

void MonthBlockCache::reloadAfterHolidayData() {
    ++m_holidayDataRevision;
    Q_EMIT holidayDataRevisionChanged();
    if (m_blocks.empty())
        return;
    const IndexRange window = MonthPrefetchPlanner::reloadWindow(
        m_liveViewportCenter, m_retentionRange, MonthLayoutIndex::windowRadius,
        {CalendarDateRange::minIndex, CalendarDateRange::maxIndex});
    // Queued behind the single-month builds already waiting, which then find their months
    // rebuilt here and are discarded.
    m_buildQueue.async([this, window] {
        std::map<int, MonthBlock> fresh;
        for (int i = window.lower; i <= window.upper; ++i)
            fresh.emplace(i, buildMonthBlock(i, m_service));
        m_completions.post([this, fresh = std::move(fresh)]() mutable { applyReloaded(std::move(fresh)); });
    });
}

void MonthBlockCache::applyReloaded(std::map<int, MonthBlock> fresh) {
    std::vector<int> dropped;
    for (const auto& [i, block] : m_blocks) {
        if (!fresh.contains(i))
            dropped.push_back(i);
    }
    m_blocks = std::move(fresh);
    // Announced from lists, since a receiver may already change the cache again.
    for (int i : dropped)
        Q_EMIT monthBlockEvicted(i);
    // Every month again, the ones cached before too, so their views pick up the new marks.
    std::vector<int> ready;
    for (const auto& [i, block] : m_blocks)
        ready.push_back(i);
    for (int i : ready)
        Q_EMIT monthBlockReady(i);
}

} // namespace tembrel
