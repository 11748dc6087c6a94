/*
 * Lists a year's solar terms and turns their Julian days into date-times.
 */
#include "cli/SolarTermDays.h"

#include "model/CalendarDataService.h"
#include "model/FloorDiv.h"
#include "model/JulianDayConverter.h"
#include "model/YearTermJulianDays.h"

#include <QTimeZone>

namespace tembrel {

namespace {

constexpr int beijingOffsetSeconds = 8 * 3600;

} // namespace

QList<YearTerm> termsOfYear(int year) {
    const QList<double> list = yearTermJulianDays(year);
    QList<YearTerm> terms;
    terms.reserve(termsPerYear);
    for (int i = firstTermOfYear; i < firstTermOfYear + termsPerYear; ++i) {
        // One index serves both lists, so the key order must match that of yearTermJulianDays.
        const QString& key = CalendarDataService::jieQiInUse().at(i);
        terms.append({CalendarDataService::solarTermDisplayName(key), list.at(i)});
    }
    return terms;
}

QDateTime termInstant(double julianDay) {
    // wallSeconds counts Beijing wall time as if it were UTC, so the offset comes off first; the
    // time zone then adds it back for display.
    const qint64 wallSeconds = floorDiv(JulianDayConverter::wallMsecs(julianDay), 1000);
    return QDateTime::fromSecsSinceEpoch(wallSeconds - beijingOffsetSeconds, QTimeZone(beijingOffsetSeconds));
}

} // namespace tembrel
