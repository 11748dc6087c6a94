#pragma once

#include <QDate>
#include <QtGlobal>
#include <vector>

namespace tembrel {

// The civil time of "Asia/Shanghai", read once from the zone database into a table of
// offset changes, so that converting between instants and civil days is pure arithmetic,
// independent of the machine's zone and safe from any thread.
class ChinaTimeZone {
public:
    static const ChinaTimeZone& shared();

    int offsetSecondsAt(qint64 msecsSinceEpoch) const;
    // Local wall-clock milliseconds since 1970-01-01 00:00 local.
    qint64 localMsecs(qint64 msecsSinceEpoch) const;
    // The first instant whose wall-clock reading is at or after localMsecs; a wall time
    // skipped by a clock change (00:00 on the days DST began at midnight) maps to the
    // instant of the change.
    qint64 instantAtOrAfterLocal(qint64 localMsecs) const;

    QDate civilDate(qint64 msecsSinceEpoch) const;
    qint64 dayStartMsecs(QDate civilDate) const;

    struct Segment {
        qint64 startMsecs; // instant from which offsetSeconds applies
        int offsetSeconds;
    };
    explicit ChinaTimeZone(std::vector<Segment> segments);

private:
    std::vector<Segment> m_segments; // ascending; the first starts at the dawn of time
};

} // namespace tembrel
