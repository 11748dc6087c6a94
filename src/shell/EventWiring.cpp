#include "shell/EventWiring.h"

#include "calendar/CalendarViewModel.h"
#include "model/CalendarDataService.h"

namespace tembrel {

EventWiring::EventWiring(CalendarDataService& calendarData, CalendarViewModel& calendarVM,
                         const QString& storeFolder, QObject* parent)
    : QObject(parent), m_calendarData(calendarData), m_calendarVM(calendarVM), m_store(storeFolder),
      m_events(m_store, m_downloader) {
    connect(&m_events, &CalendarEvents::eventsChanged, this, &EventWiring::publish);
}

EventWiring::~EventWiring() {
    m_calendarData.setEvents(nullptr);
}

void EventWiring::start() {
    m_events.start();
    publish();
}

void EventWiring::systemDidWake() {
    m_events.systemDidWake();
}

void EventWiring::refreshAll() {
    m_events.refreshAll();
}

void EventWiring::publish() {
    std::shared_ptr<const EventCalendarDays> days = m_events.calendarDays();
    // Nothing subscribed before or now: the grids stay as they are, not even rebuilt.
    if (!days && !m_published)
        return;
    m_published = days != nullptr;
    m_calendarData.setEvents(std::move(days));
    // The same rebuild as for new holiday data: the grids' dots and the hero card's agenda.
    m_calendarVM.monthBlocks().reloadAfterHolidayData();
}

} // namespace tembrel
