#pragma once

#include "anniversaries/AnniversaryOccurrences.h"
#include "model/Date.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace tembrel {

// A reminder to show now: the latest due one of an occurrence. Reminders of the same occurrence
// missed together (the machine was off over both) show once, and all their keys are marked.
struct DueReminder {
    int index = 0; // in the anniversary list
    AnniversaryOccurrence occurrence;
    QStringList keys;
};

struct ReminderPlan {
    std::vector<DueReminder> due;    // in occurrence order
    std::optional<Date> nextInstant; // the earliest reminder still to come, within a year
};

// When anniversaries remind: on each of their days before (0 = the day itself) at their time of
// day, China time. A reminder is due from its instant until its occurrence's day ends, unless it
// has fired; one whose occurrence is over is not shown any more.
namespace ReminderPlanner {

QString key(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence, int daysBefore);
Date instant(const ReminderSchedule& schedule, QDate occurrenceDay, int daysBefore);

using FiredCheck = std::function<bool(const QString& key)>;
ReminderPlan plan(const std::vector<Anniversary>& anniversaries, const FiredCheck& hasFired, Date now);

} // namespace ReminderPlanner

} // namespace tembrel
