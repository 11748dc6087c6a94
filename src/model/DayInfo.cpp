/*
 * Builds month-grid cells and picks what they display: real() takes the identity from the day's
 * start, placeholder() from the grid index, and cornerMark() and cellText() read the finished
 * cell.
 */
#include "model/DayInfo.h"

namespace tembrel {

DayInfo DayInfo::real(int gridIndex, Date date, int solarDay, bool isToday, bool isWeekend, QString lunarText,
                      std::optional<QString> solarTerm, std::optional<QString> holidayName, bool isHoliday,
                      bool isWorkday) {
    // The values follow the field order of DayInfo; swapping two neighbouring flags would still
    // compile. The closing false is isPlaceholder, and the fields after it keep their defaults.
    return DayInfo{DayID::day(date.startOfDay()),
                   gridIndex,
                   date,
                   solarDay,
                   isToday,
                   isWeekend,
                   std::move(lunarText),
                   std::move(solarTerm),
                   std::move(holidayName),
                   isHoliday,
                   isWorkday,
                   false};
}

DayInfo DayInfo::placeholder(int gridIndex) {
    DayInfo cell;
    cell.id = DayID::placeholder(gridIndex);
    cell.gridIndex = gridIndex;
    cell.isPlaceholder = true;
    return cell;
}

std::optional<QString> DayInfo::cornerMark() const {
    // A day off wins if both flags are set.
    if (isHoliday)
        return QStringLiteral("休");
    if (isWorkday)
        return QStringLiteral("班");
    return std::nullopt;
}

QString DayInfo::cellText() const {
    return holidayName ? holidayName->section(u'、', 0, 0) : lunarText;
}

} // namespace tembrel
