#pragma once

#include "events/CalendarEvents.h"
#include "events/SubscriptionStore.h"
#include "update/HttpDownloader.h"

namespace tembrel {

// The subscriptions and their feeds for one terminal command: the application's own store and
// cache, fetched with its rules. Needs a QCoreApplication.
class FeedSession {
public:
    FeedSession();

    SubscriptionStore& store() { return m_store; }
    CalendarEvents& events() { return m_events; }

    // Runs the event loop until no read or refresh runs.
    void waitUntilIdle();

private:
    HttpDownloader m_downloader{HttpDownloader::Timeouts{}}; // outlives the feeds' downloads
    SubscriptionStore m_store;
    CalendarEvents m_events{m_store, m_downloader};
};

// A moment as ISO 8601 with the given offset from UTC: 2026-09-08T09:30:00+08:00.
QString isoWithOffset(qint64 msecs, int offsetSeconds);

} // namespace tembrel
