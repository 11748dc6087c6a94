/*
 * Gathers what is known of one day and gives it as a JSON object or as a line of text. Both forms
 * draw solar terms and holidays from the shared CalendarDataService as it stands, so a caller that
 * wants holidays has to load their year first. The caller also supplies the anniversaries. Solar
 * terms are fetched a month at a time, and the last month is kept for the calls that follow.
 */
#include "cli/DayFacts.h"

#include "cli/AnniversaryJson.h"
#include "model/CalendarDataService.h"
#include "model/HeroTexts.h"
#include "model/LunarCalendar.h"

#include <map>
#include <mutex>

namespace tembrel {

namespace {

// A day range asks for the same month again and again; keep the last one.
std::optional<QString> solarTermOn(Date dayStart) {
    static std::mutex mutex;
    static Date cachedMonth;
    static std::map<Date, QString> cachedTerms;
    const Date month = dayStart.startOfMonth();
    std::map<Date, QString> terms;
    {
        // The lock covers only the copying, not the fetch below, so threads do not wait for each
        // other's fetch; two that miss together both fetch, and the later one's month stays.
        std::lock_guard lock(mutex);
        // An empty map counts as not cached, which also covers the first call.
        if (cachedMonth == month && !cachedTerms.empty())
            terms = cachedTerms;
    }
    if (terms.empty()) {
        terms = CalendarDataService::shared().solarTerms(month);
        std::lock_guard lock(mutex);
        cachedMonth = month;
        cachedTerms = terms;
    }
    // The lookup goes by the start of the day, so a later moment of the day finds the same term.
    const auto found = terms.find(dayStart.startOfDay());
    return found == terms.end() ? std::nullopt : std::optional(found->second);
}

// 休 on a day off, 班 on a make-up working day.
QString cornerMark(const HolidayEntry& entry) {
    return entry.isHoliday ? QStringLiteral("休") : QStringLiteral("班");
}

} // namespace

QJsonObject dayFactsJson(Date dayStart, const std::vector<Anniversary>& anniversaries) {
    const auto lunar = LunarCalendar::fromCivilDate(dayStart.chinaDate());
    QJsonObject facts{
        {QStringLiteral("date"), dayStart.isoDayText()},
        {QStringLiteral("weekday"), dayStart.weekdayShortChinese()},
        {QStringLiteral("lunarDisplay"), dayStart.lunarDisplayText()},
        {QStringLiteral("ganzhi"), dayStart.yearGanZhi()},
        {QStringLiteral("zodiac"), dayStart.zodiac()},
    };
    const auto term = solarTermOn(dayStart);
    // Both arms have to be QJsonValue; a day without a term keeps the key, with null.
    facts.insert(QStringLiteral("solarTerm"), term ? QJsonValue(*term) : QJsonValue(QJsonValue::Null));
    // Unlike solarTerm and holiday, these two keys are left out when the day has no lunar date.
    if (lunar) {
        facts.insert(QStringLiteral("lunarMonth"),
                     LunarCalendar::monthName(lunar->month, lunar->isLeapMonth));
        facts.insert(QStringLiteral("lunarDay"), LunarCalendar::dayName(lunar->day));
    }
    const auto holiday = CalendarDataService::shared().holidayEntry(dayStart);
    facts.insert(QStringLiteral("holiday"),
                 holiday ? QJsonValue(QJsonObject{{QStringLiteral("name"), holiday->name},
                                                  {QStringLiteral("isHoliday"), holiday->isHoliday}})
                         : QJsonValue(QJsonValue::Null));
    facts.insert(QStringLiteral("cornerMark"),
                 holiday ? QJsonValue(cornerMark(*holiday)) : QJsonValue(QJsonValue::Null));
    // Whether the day's year has its arrangement at all: without it no day has a mark.
    facts.insert(QStringLiteral("holidaysPublished"),
                 CalendarDataService::shared().holidaysPublished(dayStart.year()));
    // What the panel's hero card shows for the day.
    facts.insert(QStringLiteral("heroTitle"), HeroTexts::title(dayStart));
    facts.insert(QStringLiteral("heroSubtitle"),
                 HeroTexts::subtitle(HeroTexts::subtitleItems(dayStart, CalendarDataService::shared())));
    facts.insert(QStringLiteral("heroGanZhi"), HeroTexts::ganZhiLabel(dayStart));
    facts.insert(QStringLiteral("heroZodiac"), HeroTexts::zodiacLabel(dayStart));
    facts.insert(QStringLiteral("anniversaries"), anniversariesOnJson(anniversaries, dayStart.chinaDate()));
    return facts;
}

QString dayFactsLine(Date dayStart, const std::vector<Anniversary>& anniversaries) {
    QString line = QStringLiteral("%1 %2  农历%3%4  %5年 属%6")
                       .arg(dayStart.isoDayText(), dayStart.weekdayShortChinese(), dayStart.lunarMonthText(),
                            dayStart.lunarDayText(), dayStart.yearGanZhi(), dayStart.zodiac());
    if (const auto term = solarTermOn(dayStart))
        line += QStringLiteral("  ") + *term;
    // Passing both strings to one arg call fills the places in a single pass, so a % in the
    // holiday's name is not taken for a place.
    if (const auto holiday = CalendarDataService::shared().holidayEntry(dayStart))
        line += QStringLiteral("  %1 %2").arg(holiday->name, cornerMark(*holiday));
    // Goes through the JSON form so that both outputs pick the same anniversaries; only the text
    // of each is shown here.
    for (const QJsonValue& anniversary : anniversariesOnJson(anniversaries, dayStart.chinaDate()))
        line += QStringLiteral("  ") + anniversary.toObject().value(QStringLiteral("text")).toString();
    return line;
}

} // namespace tembrel
