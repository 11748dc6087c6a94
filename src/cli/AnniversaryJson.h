#pragma once

#include "anniversaries/AnniversaryOccurrences.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tembrel {

// One occurrence as the terminal commands print it: {"name", "date" (YYYY-MM-DD), "weekday",
// "lunar" (the day's lunar date), "text" (as the hero card says it), "id", "kind", "calendar"},
// and "years" (周岁 or 周年) and "nominalAge" (虚岁) where there is a year.
QJsonObject occurrenceJson(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence);

// The list's anniversaries on a day, in list order.
QJsonArray anniversariesOnJson(const std::vector<Anniversary>& anniversaries, QDate day);

} // namespace tembrel
