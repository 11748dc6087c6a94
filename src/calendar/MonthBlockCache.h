#pragma once

#include "model/CalendarDataService.h"
#include "model/IndexRange.h"
#include "model/MainThreadInbox.h"
#include "model/MonthBlock.h"
#include "model/MonthLayoutIndex.h"
#include "model/SerialQueue.h"

#include <QObject>
#include <map>
#include <optional>
#include <set>

namespace tembrel {

// The built month grids of the month list, and the window of months they may stay for. Used
// on the main thread only; grids are built there when a month must show at once (ensure,
// prewarm) and otherwise on the cache's own worker ("com.tembrel.monthbuild"), which runs the
// builds and the holiday rebuild in submission order. The worker computes grids and touches no
// cache state; its results are applied back on the main thread.
class MonthBlockCache : public QObject {
    Q_OBJECT

public:
    // Day annotations come from `service`, which must outlive the cache. `center` is the month
    // the list starts on: the first data range is the window around it.
    MonthBlockCache(CalendarDataService& service, int center, QObject* parent = nullptr);
    ~MonthBlockCache() override;

    // Months the viewport wants loaded now, and the wider window whose blocks may stay.
    IndexRange dataRange() const { return m_dataRange; }
    IndexRange retentionRange() const { return m_retentionRange; }
    // While scrolling the retention window only grows (the hull of all recent wishes);
    // once the scroll settles it shrinks to the data range and its slack. A scroll holding
    // more than Constants::retentionLimitMonths months keeps, from then, only those of its
    // last two wishes (with their slack) and evicts the others at once.
    void updateDataWindow(int center, IndexRange range, bool isSettling = false);

    // A month is absent, pending (built in the background), or cached; the synchronous paths
    // (ensure, prewarm) ignore pending builds, and a background result never replaces a cached
    // block. Indexes outside the calendar are clamped.
    std::optional<MonthBlock> cached(int index) const;
    MonthBlock ensure(int index);
    void request(int index);
    // Builds the missing months within `radius` of `center` at once, lowest first.
    void prewarm(int center, int radius = MonthLayoutIndex::windowRadius);
    // Skipped while the cache holds no more months than the range spans.
    void evict(IndexRange except);
    // Rebuilds the cached months (and those around the live centre) with the new holiday
    // marks, in the background.
    void reloadAfterHolidayData();
    const std::set<int>& pendingBuilds() const { return m_pendingBuilds; }
    // Counts the holiday reloads, so that views showing holiday facts can follow them.
    int holidayDataRevision() const { return m_holidayDataRevision; }

Q_SIGNALS:
    // A block for the month has been put into the cache.
    void monthBlockReady(int index);
    // The month's block has been taken out of the cache.
    void monthBlockEvicted(int index);
    void holidayDataRevisionChanged();

private:
    void store(MonthBlock block);
    void applyBuilt(MonthBlock block);
    void applyReloaded(std::map<int, MonthBlock> fresh);
    void evictOutside(IndexRange kept, IndexRange alsoKept);

    CalendarDataService& m_service;
    std::map<int, MonthBlock> m_blocks;
    std::set<int> m_pendingBuilds;
    IndexRange m_dataRange;
    IndexRange m_retentionRange;
    int m_liveViewportCenter;
    int m_holidayDataRevision = 0;

    // Where the worker hands its results back; they run on the main thread while the cache
    // lives, and are dropped with it.
    MainThreadInbox m_completions;
    // Last, so that it goes first: its worker stops (dropping what has not started) while
    // the rest of the cache still exists for the task that is running.
    SerialQueue m_buildQueue{QStringLiteral("com.tembrel.monthbuild")};
};

} // namespace tembrel
