#include "model/ChinaTimeZone.h"

#include "model/FloorDiv.h"
#include "model/SystemLog.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <limits>

namespace tembrel {

namespace {

constexpr qint64 msecsPerDay = 86'400'000;
constexpr qint64 unixEpochJulianDay = 2'440'588;
constexpr int chinaStandardOffset = 8 * 3600;

std::vector<ChinaTimeZone::Segment> readZoneDatabase() {
    const QTimeZone zone("Asia/Shanghai");
    constexpr qint64 dawn = std::numeric_limits<qint64>::min() / 2;
    if (!zone.isValid()) {
        // Without the zone database China has kept UTC+8 since 1992; better than no calendar.
        systemLog(QStringLiteral("[Date] 时区 Asia/Shanghai 不可用，按固定 UTC+8 计算"));
        return {{dawn, chinaStandardOffset}};
    }
    const QDateTime from = QDateTime(QDate(1850, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to = QDateTime(QDate(2200, 1, 1), QTime(0, 0), Qt::UTC);
    std::vector<ChinaTimeZone::Segment> segments{{dawn, zone.offsetFromUtc(from)}};
    for (const QTimeZone::OffsetData& change : zone.transitions(from, to)) {
        if (change.offsetFromUtc != segments.back().offsetSeconds)
            segments.push_back({change.atUtc.toMSecsSinceEpoch(), change.offsetFromUtc});
    }
    return segments;
}

} // namespace

ChinaTimeZone::ChinaTimeZone(std::vector<Segment> segments) : m_segments(std::move(segments)) {}

const ChinaTimeZone& ChinaTimeZone::shared() {
    static const ChinaTimeZone zone(readZoneDatabase());
    return zone;
}

int ChinaTimeZone::offsetSecondsAt(qint64 msecsSinceEpoch) const {
    auto after = std::upper_bound(m_segments.begin(), m_segments.end(), msecsSinceEpoch,
                                  [](qint64 t, const Segment& s) { return t < s.startMsecs; });
    return std::prev(after)->offsetSeconds;
}

qint64 ChinaTimeZone::localMsecs(qint64 msecsSinceEpoch) const {
    return msecsSinceEpoch + qint64(offsetSecondsAt(msecsSinceEpoch)) * 1000;
}

qint64 ChinaTimeZone::instantAtOrAfterLocal(qint64 local) const {
    if (m_segments.empty())
        return local - chinaStandardOffset * 1000LL;
    // The first stretch of wall time that does not end before the reading. The stretches' ends
    // rise with the index (transitions are months apart), so a binary search finds it: every
    // day start of a month grid comes through here.
    std::size_t lo = 0;
    std::size_t hi = m_segments.size() - 1;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (m_segments[mid + 1].startMsecs + qint64(m_segments[mid].offsetSeconds) * 1000 <= local)
            lo = mid + 1;
        else
            hi = mid;
    }
    const qint64 instant = local - qint64(m_segments[lo].offsetSeconds) * 1000;
    return lo == 0 ? instant : std::max(instant, m_segments[lo].startMsecs);
}

QDate ChinaTimeZone::civilDate(qint64 msecsSinceEpoch) const {
    return QDate::fromJulianDay(floorDiv(localMsecs(msecsSinceEpoch), msecsPerDay) + unixEpochJulianDay);
}

qint64 ChinaTimeZone::dayStartMsecs(QDate civilDate) const {
    return instantAtOrAfterLocal((civilDate.toJulianDay() - unixEpochJulianDay) * msecsPerDay);
}

} // namespace tembrel
