#pragma once

#include "events/CalendarEvents.h"
#include "events/SubscriptionStore.h"
#include "update/HttpDownloader.h"

#include <QObject>

namespace tembrel {

class CalendarDataService;
class CalendarViewModel;

// The subscribed calendars in the running application: their feeds refreshed at start, every
// 30 minutes, after a wake-up and on demand, and on every change their days' dots in the panel's
// grids and the selected day's agenda under the hero card. While no visible calendar is
// subscribed the calendar holds nothing of them, so the panel looks as without this feature.
class EventWiring : public QObject {
    Q_OBJECT

public:
    EventWiring(CalendarDataService& calendarData, CalendarViewModel& calendarVM,
                const QString& storeFolder = SubscriptionStore::standardFolder(), QObject* parent = nullptr);
    ~EventWiring() override;

    CalendarEvents& events() { return m_events; }
    // Reads the cached feeds and starts the refreshes.
    void start();
    void systemDidWake();
    void refreshAll();

private:
    void publish();

    CalendarDataService& m_calendarData;
    CalendarViewModel& m_calendarVM;
    SubscriptionStore m_store;
    HttpDownloader m_downloader{HttpDownloader::Timeouts{}}; // the holiday downloads' time-outs
    CalendarEvents m_events;
    bool m_published = false; // the calendar holds a set of events
};

} // namespace tembrel
