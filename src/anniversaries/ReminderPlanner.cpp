/*
 * Works out from the list, the current time and a fired check which reminders to show and when the
 * next one comes. It holds no state: the caller remembers the keys handed out and passes them back
 * through hasFired. Otherwise each new plan would return the same reminders until their day ends.
 */
#include "anniversaries/ReminderPlanner.h"

#include "model/ChinaTimeZone.h"

namespace tembrel::ReminderPlanner {

namespace {

constexpr qint64 msecsPerDay = 86'400'000;
// Far enough ahead to reach every anniversary's next reminder.
constexpr int lookAheadDays = 366 + AnniversaryLimits::maxDaysBefore + 1;

} // namespace

// The occurrence's day is part of the key, so next year's reminder is a new one. Moving the
// anniversary to another date also gives new keys.
QString key(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence, int daysBefore) {
    return QStringLiteral("%1|%2|%3")
        .arg(anniversary.id, occurrence.date.toString(Qt::ISODate))
        .arg(daysBefore);
}

Date instant(const ReminderSchedule& schedule, QDate occurrenceDay, int daysBefore) {
    const qint64 localDay = QDate(1970, 1, 1).daysTo(occurrenceDay.addDays(-daysBefore));
    // Counts China wall-clock milliseconds first, then converts them. For an occurrence on
    // 1970-01-03, one day before at 09:00 is 86,400,000 + 32,400,000 = 118,800,000.
    const qint64 local = localDay * msecsPerDay + schedule.time.msecsSinceStartOfDay();
    return Date::fromMsecsSinceEpoch(ChinaTimeZone::shared().instantAtOrAfterLocal(local));
}

ReminderPlan plan(const std::vector<Anniversary>& anniversaries, const FiredCheck& hasFired, Date now) {
    const QDate today = now.chinaDate();
    ReminderPlan plan;
    // Starting the range at today is what drops reminders whose occurrence is over.
    for (const ListedOccurrence& listed :
         AnniversaryOccurrences::between(anniversaries, today, today.addDays(lookAheadDays))) {
        const Anniversary& anniversary = anniversaries[std::size_t(listed.index)];
        DueReminder due{listed.index, listed.occurrence, {}};
        for (int daysBefore : anniversary.reminders.daysBefore) {
            const Date at = instant(anniversary.reminders, listed.occurrence.date, daysBefore);
            const QString reminderKey = key(anniversary, listed.occurrence, daysBefore);
            // A reminder whose instant equals now is already due. Later ones only compete for
            // nextInstant and are not checked against hasFired.
            if (at > now) {
                if (!plan.nextInstant || at < *plan.nextInstant)
                    plan.nextInstant = at;
            } else if (!hasFired(reminderKey)) {
                due.keys.append(reminderKey);
            }
        }
        if (!due.keys.isEmpty())
            plan.due.push_back(std::move(due));
    }
    return plan;
}

} // namespace tembrel::ReminderPlanner
