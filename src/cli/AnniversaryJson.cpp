/*
 * Turns anniversary occurrences into the JSON the terminal commands print. The day function looks
 * up the occurrences of a single day and passes each through the object builder, so one occurrence
 * has the same keys whether it is printed alone or in a list.
 */
#include "cli/AnniversaryJson.h"

#include "anniversaries/AnniversaryTexts.h"
#include "model/Date.h"

namespace tembrel {

QJsonObject occurrenceJson(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence) {
    QJsonObject object{
        {QStringLiteral("name"), anniversary.name},
        {QStringLiteral("date"), occurrence.date.toString(Qt::ISODate)},
        {QStringLiteral("weekday"), Date::dayStart(occurrence.date).weekdayShortChinese()},
        {QStringLiteral("lunar"), AnniversaryTexts::lunarText(occurrence)},
        {QStringLiteral("text"), AnniversaryTexts::line(anniversary, occurrence)},
        {QStringLiteral("id"), anniversary.id},
        {QStringLiteral("kind"), anniversary.kind == AnniversaryKind::birthday
                                     ? QStringLiteral("birthday")
                                     : QStringLiteral("anniversary")},
        {QStringLiteral("calendar"), anniversary.date.calendar == AnniversaryCalendar::lunar
                                         ? QStringLiteral("lunar")
                                         : QStringLiteral("solar")},
    };
    // An empty optional leaves the key out altogether, rather than writing null or 0, so readers
    // have to test for "years" and "nominalAge" before using them.
    if (const auto years = AnniversaryOccurrences::yearsSinceStart(anniversary, occurrence))
        object.insert(QStringLiteral("years"), *years);
    if (const auto age = AnniversaryOccurrences::nominalAge(anniversary, occurrence))
        object.insert(QStringLiteral("nominalAge"), *age);
    return object;
}

QJsonArray anniversariesOnJson(const std::vector<Anniversary>& anniversaries, QDate day) {
    QJsonArray found;
    // The same day is both ends of the range. Each result carries an index into the vector passed
    // in, which leads back to its anniversary; without results the array stays empty.
    for (const ListedOccurrence& listed : AnniversaryOccurrences::between(anniversaries, day, day))
        found.append(occurrenceJson(anniversaries[std::size_t(listed.index)], listed.occurrence));
    return found;
}

} // namespace tembrel
