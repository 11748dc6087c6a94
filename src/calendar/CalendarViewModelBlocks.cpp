#include "calendar/CalendarViewModel.h"
#include "model/CalendarDateRange.h"
#include "model/MonthGrid.h"
#include "model/MonthPrefetchPlanner.h"
#include "model/SystemLog.h"

#include <vector>

namespace tembrel {

// The worker only computes grids; the model's state is touched by the completions, which
// run on the main thread. The worker may refer to the model: the queue is the model's last
// member, so it is stopped before any part of the model goes away, and completions still
// waiting in the inbox are dropped with the model.

std::optional<MonthBlock> CalendarViewModel::cachedMonthBlock(int index) const {
    const auto found = m_monthBlocksCache.find(CalendarDateRange::clamp(index));
    if (found == m_monthBlocksCache.end())
        return std::nullopt;
    return found->second;
}

void CalendarViewModel::storeMonthBlock(MonthBlock block) {
    const int index = block.index;
    m_monthBlocksCache.insert_or_assign(index, std::move(block));
    Q_EMIT monthBlockReady(index);
}

MonthBlock CalendarViewModel::ensureMonthBlock(int index) {
    const int i = CalendarDateRange::clamp(index);
    if (const auto found = m_monthBlocksCache.find(i); found != m_monthBlocksCache.end())
        return found->second;
    MonthBlock block = buildMonthBlock(i, m_service);
    storeMonthBlock(block);
    return block;
}

void CalendarViewModel::prewarmMonthBlocks(int radius) {
    const IndexRange window = MonthLayoutIndex::window(m_centerMonthIndex, radius);
    for (int i = window.lower; i <= window.upper; ++i) {
        if (!m_monthBlocksCache.contains(i))
            storeMonthBlock(buildMonthBlock(i, m_service));
    }
}

void CalendarViewModel::requestMonthBlock(int index) {
    const int i = CalendarDateRange::clamp(index);
    if (m_monthBlocksCache.contains(i) || m_pendingBuilds.contains(i))
        return;
    m_pendingBuilds.insert(i);
    m_buildQueue.async([this, i] {
        m_completions.post([this, block = buildMonthBlock(i, m_service)]() mutable {
            applyBuiltMonthBlock(std::move(block));
        });
    });
}

void CalendarViewModel::applyBuiltMonthBlock(MonthBlock block) {
    const int i = block.index;
    m_pendingBuilds.erase(i);
    if (m_monthBlocksCache.contains(i))
        return; // built meanwhile by a synchronous path or the holiday reload; theirs stays
    if (m_retentionRange.contains(i)) {
        storeMonthBlock(std::move(block));
        return;
    }
    systemLog(QStringLiteral("[tembrel] 丢弃月块构建结果 %1：已不在保留窗口 %2...%3 内")
                  .arg(i)
                  .arg(m_retentionRange.lower)
                  .arg(m_retentionRange.upper));
}

void CalendarViewModel::evictMonthBlocks(IndexRange except) {
    // Most calls find the cache within bounds; they cost one comparison.
    if (std::ptrdiff_t(m_monthBlocksCache.size()) <= std::ptrdiff_t(except.upper) - except.lower + 1)
        return;
    std::vector<int> outside;
    for (const auto& [i, block] : m_monthBlocksCache) {
        if (!except.contains(i))
            outside.push_back(i);
    }
    for (int i : outside)
        m_monthBlocksCache.erase(i);
    for (int i : outside)
        Q_EMIT monthBlockEvicted(i);
}

void CalendarViewModel::reloadMonthBlocksAfterHolidayData() {
    publish(m_holidayDataRevision, m_holidayDataRevision + 1, &CalendarViewModel::holidayDataRevisionChanged);
    if (m_monthBlocksCache.empty())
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
        m_completions.post(
            [this, fresh = std::move(fresh)]() mutable { applyReloadedMonthBlocks(std::move(fresh)); });
    });
}

void CalendarViewModel::applyReloadedMonthBlocks(std::map<int, MonthBlock> fresh) {
    std::vector<int> dropped;
    for (const auto& [i, block] : m_monthBlocksCache) {
        if (!fresh.contains(i))
            dropped.push_back(i);
    }
    m_monthBlocksCache = std::move(fresh);
    // Announced from lists, since a receiver may already change the cache again.
    for (int i : dropped)
        Q_EMIT monthBlockEvicted(i);
    // Every month again, the ones cached before too, so their views pick up the new marks.
    std::vector<int> ready;
    for (const auto& [i, block] : m_monthBlocksCache)
        ready.push_back(i);
    for (int i : ready)
        Q_EMIT monthBlockReady(i);
}

} // namespace tembrel
