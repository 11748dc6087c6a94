/*
 * Finds the Gregorian days on which anniversaries fall. inCycle places one anniversary in one
 * lunar or Gregorian year, and the searches walk over such cycles and keep the days they were
 * asked for, none outside firstDay to lastDay. The list version of between goes year by year, so
 * that its result comes out by day and then by list order. yearsSinceStart and nominalAge count
 * from an occurrence found this way.
 */
#include "anniversaries/AnniversaryOccurrences.h"

#include "model/LunarCalendar.h"

#include <algorithm>
#include <iterator>

namespace tembrel::AnniversaryOccurrences {

namespace {

const qint64 firstJulianDay = QDate(AnniversaryLimits::firstYear, 1, 1).toJulianDay();
const qint64 lastJulianDay = QDate(AnniversaryLimits::lastYear, 12, 31).toJulianDay();

// The leap month is asked for only in a year whose leap month has that number, so a date in leap
// 四月 uses the ordinary 四月 in other years. Gives nothing when the calendar has no such month.
std::optional<QDate> lunarDay(const AnniversaryDate& date, bool keepsLeapMonth, int lunarYear) {
    const bool leap =
        date.isLeapMonth && keepsLeapMonth && LunarCalendar::leapMonthOf(lunarYear) == date.month;
    const std::optional<LunarCalendar::LunarMonth> month =
        LunarCalendar::lunarMonth(lunarYear, date.month, leap);
    if (!month)
        return std::nullopt;
    // Day 30 of a 29-day month becomes the first day plus 28, which is the 29th.
    return month->firstDay.addDays(std::min(date.day, month->days) - 1);
}

std::optional<QDate> solarDay(const AnniversaryDate& date, int year) {
    const QDate day(year, date.month, date.day);
    if (day.isValid())
        return day;
    // 02-29 is invalid in 2023 and moves to 02-28; another impossible day, such as 04-31, gives
    // nothing.
    if (date.month == 2 && date.day == 29)
        return QDate(year, 2, 28);
    return std::nullopt;
}

// A lunar year reaches into the next Gregorian year, so the occurrences from a day on may
// belong to the cycle before that day's year.
int firstCycleFrom(const Anniversary& anniversary, QDate day) {
    const int cycle = anniversary.date.calendar == AnniversaryCalendar::lunar ? day.year() - 1 : day.year();
    // For 2024-01-20 a lunar search starts at cycle 2023, whose 腊月 covers that day; a start year
    // of 2024 raises this to 2025.
    return anniversary.startYear ? std::max(cycle, *anniversary.startYear + 1) : cycle;
}

struct Span {
    QDate first;
    QDate last;
    bool isEmpty() const { return first > last; }
};

// A range outside the supported days, or one given backwards, comes out with first after last,
// which isEmpty reports.
Span clamped(QDate first, QDate last) {
    return {std::max(first, firstDay()), std::min(last, lastDay())};
}

// Calls visit(occurrence) for each occurrence within the span, in date order.
template <typename Visit> void forEachWithin(const Anniversary& anniversary, Span span, Visit visit) {
    // No later cycle can matter, since a lunar year begins after 1 January of the Gregorian year
    // with its number.
    const int lastCycle = span.last.year();
    for (int cycle = firstCycleFrom(anniversary, span.first); cycle <= lastCycle; ++cycle) {
        const std::optional<AnniversaryOccurrence> occurrence = inCycle(anniversary, cycle);
        if (occurrence && occurrence->date >= span.first && occurrence->date <= span.last)
            visit(*occurrence);
    }
}

// Appends a year's occurrences, given in list order, in date order: a counting sort over the
// year's days keeps the list order among occurrences of the same day.
void appendByDay(const std::vector<ListedOccurrence>& year, qint64 yearStart, qint64 yearEnd,
                 std::vector<ListedOccurrence>& sorted) {
    // Counts go one slot above their day, so that after the running sum starts[d] is the number of
    // occurrences before day d, the first free place for that day. With days 5, 2, 5 the sums give
    // starts[2] = 0 and starts[5] = 1: the first 5 goes to place 1, the 2 to place 0 and the
    // second 5 to place 2. Each day must lie from yearStart up to, but not including, yearEnd.
    std::vector<std::size_t> starts(std::size_t(yearEnd - yearStart) + 1, 0);
    for (const ListedOccurrence& listed : year)
        ++starts[std::size_t(listed.occurrence.date.toJulianDay() - yearStart) + 1];
    for (std::size_t day = 1; day < starts.size(); ++day)
        starts[day] += starts[day - 1];
    const std::size_t base = sorted.size();
    sorted.resize(base + year.size());
    for (const ListedOccurrence& listed : year)
        sorted[base + starts[std::size_t(listed.occurrence.date.toJulianDay() - yearStart)]++] = listed;
}

} // namespace

QDate firstDay() {
    return QDate::fromJulianDay(firstJulianDay);
}

QDate lastDay() {
    return QDate::fromJulianDay(lastJulianDay);
}

std::optional<AnniversaryOccurrence> inCycle(const Anniversary& anniversary, int cycleYear) {
    if (anniversary.startYear && cycleYear <= *anniversary.startYear)
        return std::nullopt;
    const std::optional<QDate> day = anniversary.date.calendar == AnniversaryCalendar::lunar
                                         ? lunarDay(anniversary.date, anniversary.keepsLeapMonth, cycleYear)
                                         : solarDay(anniversary.date, cycleYear);
    // Lunar 2099 runs on into 2100, so a date late in it is dropped here.
    if (!day || day->toJulianDay() < firstJulianDay || day->toJulianDay() > lastJulianDay)
        return std::nullopt;
    return AnniversaryOccurrence{*day, cycleYear};
}

std::vector<AnniversaryOccurrence> between(const Anniversary& anniversary, QDate first, QDate last) {
    std::vector<AnniversaryOccurrence> found;
    const Span span = clamped(first, last);
    if (!span.isEmpty())
        forEachWithin(anniversary, span,
                      [&](const AnniversaryOccurrence& occurrence) { found.push_back(occurrence); });
    return found;
}

std::optional<AnniversaryOccurrence> next(const Anniversary& anniversary, QDate from) {
    // Later cycles give later days, so the first match is the nearest one.
    for (int cycle = firstCycleFrom(anniversary, std::max(from, firstDay()));
         cycle <= AnniversaryLimits::lastYear; ++cycle) {
        const std::optional<AnniversaryOccurrence> occurrence = inCycle(anniversary, cycle);
        if (occurrence && occurrence->date >= from)
            return occurrence;
    }
    return std::nullopt;
}

std::vector<AnniversaryOccurrence> next(const Anniversary& anniversary, QDate from, int count) {
    std::vector<AnniversaryOccurrence> found;
    // Each search resumes the day after the last hit; resuming on the hit itself would find it
    // again.
    for (auto occurrence = next(anniversary, from); occurrence && int(found.size()) < count;
         occurrence = next(anniversary, occurrence->date.addDays(1)))
        found.push_back(*occurrence);
    return found;
}

std::vector<ListedOccurrence> between(const std::vector<Anniversary>& anniversaries, QDate first,
                                      QDate last) {
    const Span span = clamped(first, last);
    if (span.isEmpty())
        return {};
    const qint64 firstDayNumber = span.first.toJulianDay();
    const qint64 lastDayNumber = span.last.toJulianDay();
    // Year by year: each cycle is placed once, the lunar ones that fall in the next Gregorian
    // year carried over to it.
    std::vector<ListedOccurrence> sorted;
    // About one occurrence a year each: one allocation for the result.
    sorted.reserve(anniversaries.size() * std::size_t(span.last.year() - span.first.year() + 2));
    // carried holds what the previous cycle left for the current year, fresh what the current
    // cycle places in that year, and nextYear what it passes on. gather must be called with rising
    // indexes, because the merge needs these in list order.
    std::vector<ListedOccurrence> carried;
    std::vector<ListedOccurrence> fresh;
    std::vector<ListedOccurrence> nextYear;
    std::vector<ListedOccurrence> gathered;
    const auto gather = [&](std::size_t index, int cycle, qint64 yearEnd) {
        const std::optional<AnniversaryOccurrence> occurrence = inCycle(anniversaries[index], cycle);
        if (!occurrence)
            return;
        const qint64 day = occurrence->date.toJulianDay();
        if (day >= firstDayNumber && day <= lastDayNumber)
            (day < yearEnd ? fresh : nextYear).push_back(ListedOccurrence{int(index), *occurrence});
    };
    // Only a lunar date can reach in from the year before; a solar cycle stays within its own
    // year.
    for (std::size_t i = 0; i < anniversaries.size(); ++i) {
        if (anniversaries[i].date.calendar == AnniversaryCalendar::lunar)
            gather(i, span.first.year() - 1, QDate(span.first.year(), 1, 1).toJulianDay());
    }
    std::swap(carried, nextYear);
    for (int year = span.first.year(), lastYear = span.last.year(); year <= lastYear; ++year) {
        const qint64 yearEnd = QDate(year + 1, 1, 1).toJulianDay();
        fresh.clear();
        nextYear.clear();
        for (std::size_t i = 0; i < anniversaries.size(); ++i)
            gather(i, year, yearEnd);
        // Merging by index restores list order, which appendByDay then keeps within a day. Simply
        // joining the two would put a carried occurrence ahead of an earlier-listed fresh one on
        // the same day.
        gathered.clear();
        std::merge(carried.begin(), carried.end(), fresh.begin(), fresh.end(), std::back_inserter(gathered),
                   [](const ListedOccurrence& a, const ListedOccurrence& b) { return a.index < b.index; });
        appendByDay(gathered, QDate(year, 1, 1).toJulianDay(), yearEnd, sorted);
        std::swap(carried, nextYear);
    }
    return sorted;
}

std::optional<int> yearsSinceStart(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence) {
    if (!anniversary.startYear)
        return std::nullopt;
    return occurrence.cycleYear - *anniversary.startYear;
}

std::optional<int> nominalAge(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence) {
    if (anniversary.kind != AnniversaryKind::birthday || !anniversary.startYear)
        return std::nullopt;
    // A lunar date already counts in lunar years: born in 1966, cycle 2024 gives 59, one more than
    // yearsSinceStart.
    if (anniversary.date.calendar == AnniversaryCalendar::lunar)
        return occurrence.cycleYear - *anniversary.startYear + 1;
    // A solar birthday may come before or after the lunar new year, so the lunar years of both
    // days are compared. For a birth on 1990-02-05, in lunar 1990, the occurrence on 2024-02-05 is
    // still in lunar 2023 and gives 34, not 35.
    const std::optional<QDate> birth = solarDay(anniversary.date, *anniversary.startYear);
    const auto birthLunar = birth ? LunarCalendar::fromCivilDate(*birth) : std::nullopt;
    const auto todayLunar = LunarCalendar::fromCivilDate(occurrence.date);
    if (!birthLunar || !todayLunar)
        return std::nullopt;
    return todayLunar->lunarYear - birthLunar->lunarYear + 1;
}

} // namespace tembrel::AnniversaryOccurrences
