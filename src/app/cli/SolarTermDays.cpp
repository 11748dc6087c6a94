#include "app/cli/SolarTermDays.h"

#include "model/CalendarDataService.h"
#include "model/YearTermJulianDays.h"

#include <QTimeZone>
#include <cmath>

namespace tembrel {

namespace {

constexpr double unixEpochJulianDay = 2440587.5;
constexpr qint64 msecsPerDay = 86'400'000;
constexpr int beijingOffsetSeconds = 8 * 3600;

qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

// Beijing wall-clock milliseconds since 1970: a Julian day carries no finer precision, and
// deriving day and time from the same count keeps them consistent.
qint64 wallMsecs(double julianDay) {
    return std::llround((julianDay - unixEpochJulianDay) * 86400000.0);
}

} // namespace

QList<YearTerm> termsOfYear(int year) {
    const QList<double> list = yearTermJulianDays(year);
    QList<YearTerm> terms;
    terms.reserve(termsPerYear);
    for (int i = firstTermOfYear; i < firstTermOfYear + termsPerYear; ++i) {
        const QString& key = CalendarDataService::jieQiInUse().at(i);
        terms.append({CalendarDataService::solarTermDisplayName(key), list.at(i)});
    }
    return terms;
}

QDateTime termInstant(double julianDay) {
    const qint64 wallSeconds = floorDiv(wallMsecs(julianDay), 1000);
    return QDateTime::fromSecsSinceEpoch(wallSeconds - beijingOffsetSeconds, QTimeZone(beijingOffsetSeconds));
}

} // namespace tembrel
