/*
 * Describes one day for the terminal, as a JSON object or as a single line of text. Both take most
 * of their wording from Date, while the JSON form also looks up the solar term and the separate
 * lunar names.
 */
#include "app/cli/DayFacts.h"

#include "app/cli/SolarTermDays.h"
#include "model/LunarCalendar.h"

namespace tembrel {

QJsonObject dayFactsJson(Date dayStart) {
    const auto lunar = LunarCalendar::fromCivilDate(dayStart.chinaDate());
    QJsonObject facts{
        {QStringLiteral("date"), dayStart.isoDayText()},
        {QStringLiteral("weekday"), dayStart.weekdayShortChinese()},
        {QStringLiteral("lunarDisplay"), dayStart.lunarDisplayText()},
        {QStringLiteral("ganzhi"), dayStart.yearGanZhi()},
        {QStringLiteral("zodiac"), dayStart.zodiac()},
    };
    const QString term = solarTermOn(dayStart.chinaDate());
    // A day without a term still has the key, with a null value. The lunar month and day keys
    // below are instead left out when the day has no lunar conversion.
    facts.insert(QStringLiteral("solarTerm"), term.isEmpty() ? QJsonValue() : QJsonValue(term));
    if (lunar) {
        facts.insert(QStringLiteral("lunarMonth"),
                     LunarCalendar::monthName(lunar->month, lunar->isLeapMonth));
        facts.insert(QStringLiteral("lunarDay"), LunarCalendar::dayName(lunar->day));
    }
    return facts;
}

QString dayFactsLine(Date dayStart) {
    return QStringLiteral("%1 %2  农历%3%4  %5年 属%6")
        .arg(dayStart.isoDayText(), dayStart.weekdayShortChinese(), dayStart.lunarMonthText(),
             dayStart.lunarDayText(), dayStart.yearGanZhi(), dayStart.zodiac());
}

} // namespace tembrel
