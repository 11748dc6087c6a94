#pragma once

#include <QString>
#include <QTime>
#include <optional>
#include <vector>

namespace tembrel {

enum class AnniversaryCalendar { lunar, solar };
// A birthday counts its age; any other anniversary counts years (周年).
enum class AnniversaryKind { birthday, anniversary };
// 周岁: completed years; 虚岁: one at birth, one more with each lunar year.
enum class AgeReckoning { completed, nominal };

// A yearly date: a lunar month and day (possibly in a leap month) or a Gregorian one.
struct AnniversaryDate {
    AnniversaryCalendar calendar = AnniversaryCalendar::solar;
    int month = 1;
    int day = 1;
    bool isLeapMonth = false; // lunar dates only

    friend bool operator==(const AnniversaryDate&, const AnniversaryDate&) = default;
};

struct ReminderSchedule {
    std::vector<int> daysBefore{0}; // 0 is the day itself; ascending, no repeats; empty: no reminder
    QTime time{9, 0};               // China time

    friend bool operator==(const ReminderSchedule&, const ReminderSchedule&) = default;
};

struct Anniversary {
    QString id; // stable across edits; the calendar export and the reminders key on it
    QString name;
    AnniversaryKind kind = AnniversaryKind::anniversary;
    AnniversaryDate date;
    // 按闰月过: a leap-month date falls in the leap month in the years that have it, else in the
    // ordinary month of that number every year.
    bool keepsLeapMonth = true;
    // The year of birth or of the start: a lunar year for a lunar date. Occurrences begin the
    // year after it.
    std::optional<int> startYear;
    AgeReckoning ageReckoning = AgeReckoning::completed;
    ReminderSchedule reminders;

    friend bool operator==(const Anniversary&, const Anniversary&) = default;
};

namespace AnniversaryLimits {
// The years the lunar table answers for.
inline constexpr int firstYear = 1901;
inline constexpr int lastYear = 2099;
inline constexpr int maxDaysBefore = 60;
inline constexpr int maxNameLength = 60;
} // namespace AnniversaryLimits

// Whether a leap month of that number exists in the lunar year, or in any supported year.
bool leapMonthCanOccur(int month, std::optional<int> lunarYear);

// A lunar month a date may be in.
struct LunarMonthChoice {
    int month = 1;
    bool isLeapMonth = false;
    friend bool operator==(const LunarMonthChoice&, const LunarMonthChoice&) = default;
};
// 正月 … 腊月, each leap month right after its ordinary one, and only the leap months that can
// occur: in that lunar year when one is given, else in some year 1901-2099.
std::vector<LunarMonthChoice> lunarMonthChoices(std::optional<int> lunarYear);
// The days a date of the month may be given: 30 for any lunar month (三十 falls on the last day
// where the month is short), the days of a leap year's month for a Gregorian one.
int dayChoices(AnniversaryCalendar calendar, int month);

// What is wrong with a date or an anniversary, in the user's words; nothing when it can be kept.
std::optional<QString> validationError(const AnniversaryDate& date);
std::optional<QString> validationError(const Anniversary& anniversary);
// Each one valid, and no two with the same identifier or name.
std::optional<QString> validationError(const std::vector<Anniversary>& anniversaries);

// A new anniversary's identifier.
QString newAnniversaryId();

} // namespace tembrel
