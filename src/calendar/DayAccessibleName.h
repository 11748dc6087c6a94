#pragma once

#include "calendar/RangeRole.h"
#include "model/DayInfo.h"

#include <QString>

// What a screen reader says for the month grid: each day in full words, each month by name,
// each column by its weekday. The texts read what the cells show (the 休 and 班 marks
// included) and what they only imply (the full date, the weekday, the lunar month).
namespace tembrel::DayAccessibleName {

// "2025年3月20日 星期四 农历二月廿一 春分", then the holiday's name, 休 or 班, 纪念日, the
// number of events ("2 个日程", as the calendars tab counts them), 今天, 已选中 and the day's place in a
// selected range, where they apply. Empty for a blank.
QString day(const DayInfo& day, bool isSelected, RangeRole rangeRole);
// "2025年3月".
QString month(int year, int month);
// "星期一" for column 0 ... "星期日" for column 6; empty outside the week.
QString column(int column);

} // namespace tembrel::DayAccessibleName
