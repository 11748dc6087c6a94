#pragma once

#include "anniversaries/ReminderScheduler.h"

#include <QObject>

namespace tembrel {

class AnniversaryBook;
class CalendarDataService;
class CalendarViewModel;
class DesktopNotifications;

// The user's anniversaries in the running application: their days marked in the panel's grids
// and named in its hero card, again whenever the list changes; their reminders on the desktop;
// and a damaged list reported there once at start.
class AnniversaryWiring : public QObject {
    Q_OBJECT

public:
    // `notifications` may be nullptr (the platform has none): reminders are then only logged.
    // The application's, which outlive this object.
    AnniversaryWiring(AnniversaryBook& book, CalendarDataService& calendarData, CalendarViewModel& calendarVM,
                      DesktopNotifications* notifications, QObject* parent = nullptr);
    ~AnniversaryWiring() override;

    // Midnight, a wake-up or a clock change: the reminders are planned afresh.
    void timeMoved();

private:
    void publishDays();
    void show(const ReminderScheduler::Notice& notice, ReminderScheduler::Shown shown);

    AnniversaryBook& m_book;
    CalendarDataService& m_calendarData;
    CalendarViewModel& m_calendarVM;
    DesktopNotifications* m_notifications;
    ReminderScheduler m_scheduler;
};

} // namespace tembrel
