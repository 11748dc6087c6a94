#pragma once

#include "model/DayID.h"
#include "model/EventDays.h"

#include <QString>
#include <optional>

namespace tembrel {

// One cell of a month grid: a real day with its texts and marks, or a blank before day 1 or
// after the last day. A plain value, compared over all fields.
struct DayInfo {
    DayID id = DayID::placeholder(0);
    int gridIndex = 0; // row-major position in the month's grid
    Date date;         // the day start; meaningless for a blank
    int solarDay = 0;  // day of month, 0 for a blank
    bool isToday = false;
    bool isWeekend = false;
    QString lunarText; // holiday name, solar term or lunar day, by that priority
    std::optional<QString> solarTerm;
    std::optional<QString> holidayName; // on the first day of a holiday run only
    bool isHoliday = false;             // a day off
    bool isWorkday = false;             // a make-up working day
    bool isPlaceholder = false;
    bool hasAnniversary = false; // one of the user's 纪念日 falls on it
    EventDots eventDots{};       // the subscribed calendars with an event on it

    static DayInfo real(int gridIndex, Date date, int solarDay, bool isToday, bool isWeekend,
                        QString lunarText, std::optional<QString> solarTerm,
                        std::optional<QString> holidayName, bool isHoliday, bool isWorkday);
    static DayInfo placeholder(int gridIndex);

    // The corner badge: 休 on a day off, 班 on a make-up working day.
    std::optional<QString> cornerMark() const;
    // The line the day's cell has room for: of holidays that share a day ("国庆节、中秋节") the
    // first alone; the full name stays in holidayName for the hero and screen readers.
    QString cellText() const;

    friend bool operator==(const DayInfo&, const DayInfo&) = default;
};

} // namespace tembrel
