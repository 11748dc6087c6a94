/*
 * Connects the anniversary list to the calendar and to desktop notices. Each change of the list
 * hands the calendar data a newly built set of days and then rebuilds the month grids, while the
 * scheduler calls back into show when a reminder is to appear.
 */
#include "shell/AnniversaryWiring.h"

#include "anniversaries/AnniversaryBook.h"
#include "anniversaries/AnniversaryCalendarDays.h"
#include "calendar/CalendarViewModel.h"
#include "model/CalendarDataService.h"
#include "model/SystemLog.h"
#include "platform/DesktopNotifications.h"

namespace tembrel {

AnniversaryWiring::AnniversaryWiring(AnniversaryBook& book, CalendarDataService& calendarData,
                                     CalendarViewModel& calendarVM, DesktopNotifications* notifications,
                                     QObject* parent)
    : QObject(parent), m_book(book), m_calendarData(calendarData), m_calendarVM(calendarVM),
      m_notifications(notifications),
      m_scheduler(book, AnniversaryStore::firedRemindersPath(),
                  [this](const ReminderScheduler::Notice& notice, ReminderScheduler::Shown shown) {
                      // m_scheduler is the last member, so what show reads is already set when the
                      // scheduler is built, and the scheduler is destroyed before it.
                      show(notice, std::move(shown));
                  }) {
    connect(&m_book, &AnniversaryBook::changed, this, &AnniversaryWiring::publishDays);
    // The signal tells of later changes; the list as it stands now has to be published by hand.
    publishDays();
    if (!m_book.problem().isEmpty())
        show({QStringLiteral("纪念日"), m_book.problem()}, [](bool) {});
    m_scheduler.replan();
}

AnniversaryWiring::~AnniversaryWiring() {
    // The calendar data outlives this object and would otherwise keep the days of a list nobody
    // updates any more.
    m_calendarData.setAnniversaries(nullptr);
}

void AnniversaryWiring::timeMoved() {
    m_scheduler.replan();
}

void AnniversaryWiring::publishDays() {
    m_calendarData.setAnniversaries(std::make_shared<AnniversaryCalendarDays>(m_book.anniversaries()));
    // The same rebuild as for new holiday data: the grids' marks and the hero card.
    m_calendarVM.monthBlocks().reloadAfterHolidayData();
}

void AnniversaryWiring::show(const ReminderScheduler::Notice& notice, ReminderScheduler::Shown shown) {
    if (!m_notifications) {
        // Nothing could ever show it; trying again would only repeat this line.
        systemLog(QStringLiteral("[Anniversaries] no desktop notifications: %1 - %2")
                      .arg(notice.summary, notice.body));
        // Reported as shown, which settles the reminder although it went to the log.
        shown(true);
        return;
    }
    m_notifications->show({notice.summary, notice.body, {}}, std::move(shown));
}

} // namespace tembrel
