/*
 * Turns an anniversary and one of its occurrences into the Chinese phrases shown to the user.
 * Small pieces (the stored date, the date as that year has it, the count, the distance from today)
 * are built first, and joined() strings them into whole lines with the count last. A piece with
 * nothing to say comes back empty and is dropped there, so callers need not check. Nothing is kept
 * between calls, and today is passed in where it matters.
 */
#include "anniversaries/AnniversaryTexts.h"

#include "model/Date.h"
#include "model/HeroTexts.h"
#include "model/LunarCalendar.h"

namespace tembrel::AnniversaryTexts {

namespace {

QString solarDateText(int month, int day) {
    return QStringLiteral("公历%1月%2日").arg(month).arg(day);
}

} // namespace

QString dateText(const AnniversaryDate& date) {
    if (date.calendar == AnniversaryCalendar::solar)
        return solarDateText(date.month, date.day);
    return QStringLiteral("农历") + LunarCalendar::monthName(date.month, date.isLeapMonth) +
           LunarCalendar::dayName(date.day);
}

// Works from the civil day of the occurrence, not from the stored date, so a 三十 kept in a month of
// 29 days reads 廿九. A day that cannot be converted gives an empty text.
QString lunarText(const AnniversaryOccurrence& occurrence) {
    const std::optional<LunarDate> lunar = LunarCalendar::fromCivilDate(occurrence.date);
    if (!lunar)
        return {};
    return LunarCalendar::monthName(lunar->month, lunar->isLeapMonth) + LunarCalendar::dayName(lunar->day);
}

QString occurrenceDateText(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence) {
    if (anniversary.date.calendar == AnniversaryCalendar::lunar)
        return QStringLiteral("农历") + lunarText(occurrence);
    // Comparing the day alone is enough for the 29 February rule: in a common year the occurrence
    // falls on the 28th, 28 differs from 29, and the stored "公历2月29日" is shown. When the days
    // agree the text is empty.
    const bool moved = occurrence.date.day() != anniversary.date.day;
    return moved ? solarDateText(anniversary.date.month, anniversary.date.day) : QString();
}

QString countText(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence) {
    // The reckoning matters for birthdays only; another kind counts full years even if it carries
    // a nominal setting. Either count may be missing, which gives an empty text.
    if (anniversary.kind == AnniversaryKind::birthday && anniversary.ageReckoning == AgeReckoning::nominal) {
        const std::optional<int> age = AnniversaryOccurrences::nominalAge(anniversary, occurrence);
        return age ? QStringLiteral("虚岁 %1").arg(*age) : QString();
    }
    const std::optional<int> years = AnniversaryOccurrences::yearsSinceStart(anniversary, occurrence);
    if (!years)
        return {};
    return anniversary.kind == AnniversaryKind::birthday ? QStringLiteral("%1 岁").arg(*years)
                                                         : QStringLiteral("%1 周年").arg(*years);
}

namespace {

// The items that say something, joined as the hero card joins its own, the count last.
QString joined(QStringList items, const Anniversary& anniversary, const AnniversaryOccurrence& occurrence) {
    items.append(countText(anniversary, occurrence));
    // A null QString equals an empty one, so this removes both kinds of blank and no separator is
    // left standing beside a gap.
    items.removeAll(QString());
    return items.join(Constants::heroSubtitleSeparator);
}

} // namespace

QString occurrenceLine(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence) {
    return joined(
        {HeroTexts::title(Date::dayStart(occurrence.date)), occurrenceDateText(anniversary, occurrence)},
        anniversary, occurrence);
}

QString line(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence) {
    return joined({anniversary.name, occurrenceDateText(anniversary, occurrence)}, anniversary, occurrence);
}

QString distanceText(QDate today, QDate day) {
    const qint64 days = today.daysTo(day);
    switch (days) {
    case 0:
        return QStringLiteral("今天");
    case 1:
        return QStringLiteral("明天");
    case 2:
        return QStringLiteral("后天");
    default:
        // Past days come out negative, so the sign is turned for display: -3 reads "3 天前".
        // Yesterday has no word of its own and reads "1 天前".
        return days > 0 ? QStringLiteral("还有 %1 天").arg(days) : QStringLiteral("%1 天前").arg(-days);
    }
}

QString reminderBody(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence, QDate today) {
    QString when = distanceText(today, occurrence.date);
    // On the day itself "今天" already names the date. Otherwise the date follows: seen from
    // 2026-09-24, the 25th gives "明天 9月25日 周五".
    if (occurrence.date != today)
        when += QStringLiteral(" %1月%2日 %3")
                    .arg(occurrence.date.month())
                    .arg(occurrence.date.day())
                    .arg(Date::dayStart(occurrence.date).weekdayShortChinese());
    return joined({when, occurrenceDateText(anniversary, occurrence)}, anniversary, occurrence);
}

QString listCaption(const Anniversary& anniversary, QDate today) {
    const std::optional<AnniversaryOccurrence> next = AnniversaryOccurrences::next(anniversary, today);
    // Without a next occurrence there is nothing to count from, so joined() is bypassed and the
    // line holds just the stored date and the notice.
    if (!next)
        return QStringList{dateText(anniversary.date), QStringLiteral("2099 年前不再有")}.join(
            Constants::heroSubtitleSeparator);
    const QString when = next->date == today ? distanceText(today, next->date)
                                             : QStringLiteral("下次 %1，%2")
                                                   .arg(HeroTexts::title(Date::dayStart(next->date)),
                                                        distanceText(today, next->date));
    return joined({dateText(anniversary.date), when}, anniversary, *next);
}

QString rulesText() {
    return QStringLiteral(
        "农历日期每个农历年过一次，所以一个公历年里可能过两次，也可能一次也没有。"
        "这个月没有三十时在廿九过，腊月三十即除夕。"
        "闰月的日期在有这个闰月的年份按闰月过（可改为按平月过），其他年份在平月过。"
        "公历 2 月 29 日在平年于 2 月 28 日过。"
        "填了年份时，从下一年起计岁数或周年：周岁是过了几个生日，虚岁是出生起经历的农历年数。");
}

} // namespace tembrel::AnniversaryTexts
