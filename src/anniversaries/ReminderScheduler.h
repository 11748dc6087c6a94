#pragma once

#include "anniversaries/FiredReminders.h"
#include "anniversaries/ReminderPlanner.h"

#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>

namespace tembrel {

class AnniversaryBook;

// Shows the anniversaries' reminders when they fall due: a precise timer aimed at the next one,
// and a new plan whenever the list changes and whenever the shell says time moved (midnight, a
// wake, the clock set), since timers do not run while the machine sleeps. What was missed while
// it was off or asleep shows at the next plan. A reminder counts as fired once the desktop took
// it; one it did not take is tried again a few minutes later. Main thread.
class ReminderScheduler : public QObject {
    Q_OBJECT

public:
    struct Notice {
        QString summary;
        QString body;
    };
    using Shown = std::function<void(bool shown)>;
    using Show = std::function<void(const Notice& notice, Shown shown)>;

    ReminderScheduler(const AnniversaryBook& book, QString firedPath, Show show, QObject* parent = nullptr);

    // When the timer looks next, for the record.
    std::optional<Date> nextCheck() const { return m_nextCheck; }

public Q_SLOTS:
    void replan();

private:
    void show(const Anniversary& anniversary, const DueReminder& due, Date now);

    const AnniversaryBook& m_book;
    FiredReminders m_fired;
    Show m_show;
    QSet<QString> m_inFlight; // handed to the desktop, no answer yet
    std::optional<Date> m_retryAfter;
    std::optional<Date> m_nextCheck;
    QTimer m_timer;
};

} // namespace tembrel
