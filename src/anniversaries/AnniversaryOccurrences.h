#pragma once

#include "anniversaries/Anniversary.h"

#include <QDate>
#include <optional>
#include <vector>

namespace tembrel {

// One day on which an anniversary falls.
struct AnniversaryOccurrence {
    QDate date;
    // The year it belongs to: the lunar year of a lunar date, the Gregorian year of a solar one.
    int cycleYear = 0;

    friend bool operator==(const AnniversaryOccurrence&, const AnniversaryOccurrence&) = default;
};

// An occurrence of the anniversary at `index` of a list.
struct ListedOccurrence {
    int index = 0;
    AnniversaryOccurrence occurrence;

    friend bool operator==(const ListedOccurrence&, const ListedOccurrence&) = default;
};

// Where anniversaries fall, within the years the lunar table answers for (1901-01-01 ... 2099-12-31).
// Rules: a lunar date falls once in each lunar year, so a Gregorian year may hold it twice or
// not at all; a day the month lacks (三十 of a 29-day month) is the month's last day, so 腊月三十
// is always 除夕; a leap-month date falls in the leap month where the year has one and keepsLeapMonth
// asks for it, else in the ordinary month; Gregorian 02-29 falls on 02-28 in common years. With a
// start year, occurrences begin the year after it.
namespace AnniversaryOccurrences {

QDate firstDay();
QDate lastDay();

std::optional<AnniversaryOccurrence> inCycle(const Anniversary& anniversary, int cycleYear);
// In date order, `first` and `last` included.
std::vector<AnniversaryOccurrence> between(const Anniversary& anniversary, QDate first, QDate last);
std::optional<AnniversaryOccurrence> next(const Anniversary& anniversary, QDate from);
// The next `count` occurrences from that day on, fewer near the end of 2099.
std::vector<AnniversaryOccurrence> next(const Anniversary& anniversary, QDate from, int count);

// Every occurrence of the list's anniversaries between two days, by date, then by list order.
std::vector<ListedOccurrence> between(const std::vector<Anniversary>& anniversaries, QDate first, QDate last);

// Years since the start year (周岁 for a birthday), nothing without a start year.
std::optional<int> yearsSinceStart(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence);
// 虚岁 for a birthday with a year of birth: lunar years touched since birth, counting the first.
std::optional<int> nominalAge(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence);

} // namespace AnniversaryOccurrences

} // namespace tembrel
