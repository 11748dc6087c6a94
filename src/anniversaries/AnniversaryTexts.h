#pragma once

#include "anniversaries/AnniversaryOccurrences.h"

#include <QString>

namespace tembrel::AnniversaryTexts {

// "农历八月十五", "农历闰二月初一", "公历2月29日".
QString dateText(const AnniversaryDate& date);
// The lunar date of an occurrence's day: "八月十五", "腊月廿九".
QString lunarText(const AnniversaryOccurrence& occurrence);
// The date as that year has it, beside the day itself: the lunar date of the day for a lunar
// anniversary ("农历腊月廿九"); for a solar one its own date only where the year moved it
// ("公历2月29日" on 02-28), else nothing.
QString occurrenceDateText(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence);
// "60 岁", "虚岁 61", "10 周年"; empty without a start year.
QString countText(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence);
// An occurrence with its day: "2026-09-25 周五 · 农历八月十五 · 60 岁", "2027-05-20 周四 · 10 周年".
QString occurrenceLine(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence);
// "妈妈生日 · 农历八月十五 · 60 岁", "结婚 · 10 周年".
QString line(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence);
// How far the day is from today: "今天", "明天", "后天", "还有 5 天", "3 天前".
QString distanceText(QDate today, QDate day);

// A reminder's text under the anniversary's name: "明天 9月25日 周五 · 农历八月十五 · 60 岁";
// on the day itself "今天 · 农历八月十五 · 60 岁".
QString reminderBody(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence, QDate today);

// The anniversary as a list shows it: its date and when it falls next,
// "农历八月十五 · 下次 2026-09-25 周五，还有 3 天 · 60 岁", or "公历5月20日 · 今天 · 10 周年".
QString listCaption(const Anniversary& anniversary, QDate today);

// The rules, briefly, for the people who enter the dates.
QString rulesText();

} // namespace tembrel::AnniversaryTexts
