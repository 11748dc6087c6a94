/*
 * Builds the JSON form of a month from the inside out: each day becomes an object, each week an
 * array of them, and the month an object around the weeks.
 */
#include "cli/MonthBlockJson.h"

#include <QJsonArray>

namespace tembrel {

namespace {

// An absent text stays in the object as null, so every real day carries the same keys.
QJsonValue textOrNull(const std::optional<QString>& text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// A placeholder gets only its flag and grid index; a real day has no placeholder key, so readers
// tell the two apart by that key and must test it before reading date.
QJsonObject cellJson(const DayInfo& cell) {
    if (cell.isPlaceholder)
        return {{QStringLiteral("placeholder"), true}, {QStringLiteral("gridIndex"), cell.gridIndex}};
    return {
        {QStringLiteral("gridIndex"), cell.gridIndex},
        {QStringLiteral("date"), cell.date.isoDayText()},
        {QStringLiteral("solarDay"), cell.solarDay},
        {QStringLiteral("lunarText"), cell.lunarText},
        {QStringLiteral("solarTerm"), textOrNull(cell.solarTerm)},
        {QStringLiteral("holidayName"), textOrNull(cell.holidayName)},
        {QStringLiteral("isHoliday"), cell.isHoliday},
        {QStringLiteral("isWorkday"), cell.isWorkday},
        {QStringLiteral("isWeekend"), cell.isWeekend},
        {QStringLiteral("isToday"), cell.isToday},
        {QStringLiteral("cornerMark"), textOrNull(cell.cornerMark())},
    };
}

} // namespace

QJsonObject monthBlockJson(const MonthBlock& block) {
    QJsonArray weeks;
    for (const auto& week : block.weeks) {
        QJsonArray cells;
        for (const DayInfo& cell : week)
            cells.append(cellJson(cell));
        weeks.append(cells);
    }
    return {
        {QStringLiteral("index"), block.index}, {QStringLiteral("year"), block.year},
        {QStringLiteral("month"), block.month}, {QStringLiteral("title"), block.title()},
        {QStringLiteral("weeks"), weeks},
    };
}

} // namespace tembrel
