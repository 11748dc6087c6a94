/*
 * Decides which anniversary dates can be chosen and stored. The choice functions supply the months
 * and days to offer, and the validation overloads build on each other from a bare date to an
 * anniversary to the whole list. Each check returns the first problem as text for the user, or
 * nothing when all is well. Later checks rely on earlier ones, so their order matters. Leap months
 * are looked up in the lunar calendar, within the supported years only.
 */
#include "anniversaries/Anniversary.h"

#include "model/LunarCalendar.h"

#include <QDate>
#include <QSet>
#include <QUuid>
#include <algorithm>

namespace tembrel {

namespace {

bool inSupportedYears(int year) {
    return year >= AnniversaryLimits::firstYear && year <= AnniversaryLimits::lastYear;
}

// Expects a date that has already passed its own validation, since the month is used for lookups
// and names. Without a start year there is nothing to check.
std::optional<QString> startYearError(const Anniversary& anniversary) {
    if (!anniversary.startYear)
        return std::nullopt;
    const int year = *anniversary.startYear;
    if (!inSupportedYears(year))
        return QStringLiteral("年份须在 %1 到 %2 之间：%3")
            .arg(AnniversaryLimits::firstYear)
            .arg(AnniversaryLimits::lastYear)
            .arg(year);
    const AnniversaryDate& date = anniversary.date;
    // A leap month exists only in some years: where the year's leap month is 6, a leap 6 passes
    // and a leap 5 is refused.
    if (date.calendar == AnniversaryCalendar::lunar && date.isLeapMonth &&
        LunarCalendar::leapMonthOf(year) != date.month)
        return QStringLiteral("农历 %1 年没有%2").arg(year).arg(LunarCalendar::monthName(date.month, true));
    // This is where 02-29 meets a real year: it passes for 2024 and is refused for 2023.
    if (date.calendar == AnniversaryCalendar::solar && !QDate(year, date.month, date.day).isValid())
        return QStringLiteral("%1 年没有 %2 月 %3 日").arg(year).arg(date.month).arg(date.day);
    return std::nullopt;
}

} // namespace

bool leapMonthCanOccur(int month, std::optional<int> lunarYear) {
    // With a year given, only that year counts, and one outside the supported range is answered
    // without asking the lunar calendar.
    if (lunarYear)
        return inSupportedYears(*lunarYear) && LunarCalendar::leapMonthOf(*lunarYear) == month;
    for (int year = AnniversaryLimits::firstYear; year <= AnniversaryLimits::lastYear; ++year) {
        if (LunarCalendar::leapMonthOf(year) == month)
            return true;
    }
    return false;
}

std::vector<LunarMonthChoice> lunarMonthChoices(std::optional<int> lunarYear) {
    std::vector<LunarMonthChoice> choices;
    for (int month = 1; month <= 12; ++month) {
        // A leap month directly follows the ordinary month of the same number. A year whose leap
        // month is 6 gives 13 choices: 1 to 6, leap 6, then 7 to 12.
        choices.push_back({month, false});
        if (leapMonthCanOccur(month, lunarYear))
            choices.push_back({month, true});
    }
    return choices;
}

int dayChoices(AnniversaryCalendar calendar, int month) {
    // Lunar months have 29 or 30 days depending on the year, so the longest is offered whatever
    // the month.
    if (calendar == AnniversaryCalendar::lunar)
        return 30;
    return QDate(2000, month, 1).daysInMonth(); // 2000 is a leap year
}

std::optional<QString> validationError(const AnniversaryDate& date) {
    // The month comes first because the checks below use it to build dates and month names.
    if (date.month < 1 || date.month > 12)
        return QStringLiteral("月份须在 1 到 12 之间：%1").arg(date.month);
    if (date.calendar == AnniversaryCalendar::solar) {
        if (date.isLeapMonth)
            return QStringLiteral("公历日期没有闰月");
        // 2000 is a leap year, so 02-29 is a date.
        if (!QDate(2000, date.month, date.day).isValid())
            return QStringLiteral("公历没有 %1 月 %2 日").arg(date.month).arg(date.day);
        return std::nullopt;
    }
    if (date.day < 1 || date.day > 30)
        return QStringLiteral("农历每月只有初一到三十：%1 日").arg(date.day);
    // No year is known here, so one supported year with this leap month is enough.
    if (date.isLeapMonth && !leapMonthCanOccur(date.month, std::nullopt))
        return QStringLiteral("%1–%2 年间没有%3")
            .arg(AnniversaryLimits::firstYear)
            .arg(AnniversaryLimits::lastYear)
            .arg(LunarCalendar::monthName(date.month, true));
    return std::nullopt;
}

std::optional<QString> validationError(const Anniversary& anniversary) {
    const QString name = anniversary.name.trimmed();
    // The name is checked before the rest because the later messages begin with it. Blanks alone
    // count as empty.
    if (name.isEmpty())
        return QStringLiteral("名称不能为空");
    if (name.size() > AnniversaryLimits::maxNameLength)
        return QStringLiteral("名称最长 %1 个字").arg(AnniversaryLimits::maxNameLength);
    if (auto error = validationError(anniversary.date))
        return QStringLiteral("%1：%2").arg(name, *error);
    if (auto error = startYearError(anniversary))
        return QStringLiteral("%1：%2").arg(name, *error);
    const std::vector<int>& days = anniversary.reminders.daysBefore;
    // The days must strictly ascend: 0, 1, 7 passes, while 1, 1 and 7, 1 are refused. This also
    // lets the range check below look at just the first and last. An empty list is allowed.
    if (!std::is_sorted(days.begin(), days.end()) ||
        std::adjacent_find(days.begin(), days.end()) != days.end())
        return QStringLiteral("%1：提醒的提前天数重复或未排序").arg(name);
    if (!days.empty() && (days.front() < 0 || days.back() > AnniversaryLimits::maxDaysBefore))
        return QStringLiteral("%1：提醒须在当天到提前 %2 天之间")
            .arg(name)
            .arg(AnniversaryLimits::maxDaysBefore);
    // The time must be valid even when no reminder days are set.
    if (!anniversary.reminders.time.isValid())
        return QStringLiteral("%1：提醒时间无效").arg(name);
    return std::nullopt;
}

std::optional<QString> validationError(const std::vector<Anniversary>& anniversaries) {
    QSet<QString> ids;
    QSet<QString> names;
    for (const Anniversary& anniversary : anniversaries) {
        if (auto error = validationError(anniversary))
            return error;
        // An empty id gets the same message as a repeated one.
        if (anniversary.id.isEmpty() || ids.contains(anniversary.id))
            return QStringLiteral("%1：标识重复").arg(anniversary.name);
        if (names.contains(anniversary.name))
            return QStringLiteral("已有名为“%1”的纪念日").arg(anniversary.name);
        ids.insert(anniversary.id);
        names.insert(anniversary.name);
    }
    return std::nullopt;
}

QString newAnniversaryId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace tembrel
