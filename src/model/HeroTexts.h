#pragma once

#include "model/Date.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tembrel {

class CalendarDataService;

// The texts of the hero card for a day.
namespace HeroTexts {

// "2026-12-26 周六".
QString title(Date day);
// The lunar month and day, then the holiday shown on that day and the solar term that
// begins on it, where there are any.
QStringList subtitleItems(Date day, CalendarDataService& service);
QString subtitle(const QStringList& items);
// The user's anniversaries on the day, a line each ("妈妈生日 · 农历八月十五 · 60 岁"), kept apart
// from the subtitle so that they never crowd out the day's own facts.
QStringList anniversaryLines(Date day, CalendarDataService& service);
// "2027 年放假安排尚未公布" while the day's year, this year or a later one, has no published
// holiday arrangement; else nothing. Years before this one without data are simply not covered.
QString holidayNotice(Date day, const CalendarDataService& service);
QString ganZhiLabel(Date day);
QString zodiacLabel(Date day);

} // namespace HeroTexts

namespace Constants {
// Joins the hero card's subtitle items, also when the view packs them into lines.
inline constexpr QStringView heroSubtitleSeparator = u" \u00B7 ";
} // namespace Constants

} // namespace tembrel
