#pragma once

#include "anniversaries/Anniversary.h"
#include "model/Date.h"

#include <QByteArray>
#include <QDate>
#include <vector>

namespace tembrel {

// The anniversaries as an RFC 5545 calendar for other calendars to import: each occurrence an
// all-day event, its reminders as alarms. An event's UID names the anniversary and its year
// ("<id>-<year>@tembrel"), so importing again, also after an edit, updates rather than duplicates.
namespace AnniversaryCalendarExport {

inline constexpr int defaultYears = 30;

// The occurrences from `from` for that many years (up to the end of 2099); `stamp` is the time of
// the export (DTSTAMP).
QByteArray icsCalendar(const std::vector<Anniversary>& anniversaries, QDate from, int years, Date stamp);

} // namespace AnniversaryCalendarExport

} // namespace tembrel
