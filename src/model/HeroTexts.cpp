/*
 * Builds the hero card's strings for one day from what the Date works out itself and what the
 * CalendarDataService looks up. Nothing is kept between calls: subtitleItems returns separate
 * pieces, and subtitle joins them.
 */
#include "model/HeroTexts.h"

#include "model/AnniversaryDays.h"
#include "model/CalendarDataService.h"

namespace tembrel::HeroTexts {

QString title(Date day) {
    return day.isoDayText() + u' ' + day.weekdayShortChinese();
}

QStringList subtitleItems(Date day, CalendarDataService& service) {
    QStringList items{day.lunarMonthText() + day.lunarDayText()};
    if (const auto holiday = service.holidayNameForDisplay(day))
        items.append(*holiday);
    if (const auto term = service.solarTermName(day))
        items.append(*term);
    return items;
}

QString subtitle(const QStringList& items) {
    return items.join(Constants::heroSubtitleSeparator);
}

QStringList anniversaryLines(Date day, CalendarDataService& service) {
    const CalendarDataService::AnniversarySnapshot anniversaries = service.anniversarySnapshot();
    // The snapshot can be empty, which gives no lines.
    return anniversaries ? anniversaries->lines(day.chinaDate()) : QStringList();
}

QString holidayNotice(Date day, const CalendarDataService& service) {
    const int year = day.year();
    // The year is compared first, so a past year gets no notice whatever its data. With 2026 as
    // the current year, 2025 gives nothing and an unpublished 2027 gives the text.
    if (year < Date::now().year() || service.holidaysPublished(year))
        return {};
    return QStringLiteral("%1 年放假安排尚未公布").arg(year);
}

QString ganZhiLabel(Date day) {
    return day.yearGanZhi() + u'年';
}

QString zodiacLabel(Date day) {
    return u'属' + day.zodiac();
}

} // namespace tembrel::HeroTexts
