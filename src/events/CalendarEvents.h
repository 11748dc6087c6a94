#pragma once

#include "events/EventCalendarDays.h"
#include "events/EventFeed.h"
#include "events/EventOccurrence.h"
#include "events/FeedCache.h"
#include "events/FeedRefresh.h"
#include "events/SubscriptionStore.h"
#include "model/MainThreadInbox.h"
#include "model/SerialQueue.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>
#include <vector>

namespace tembrel {

class EventFrame;
class HttpDownloader;

// The subscribed calendars' events: the last good copy of each feed from the cache at start, then
// refreshes from the source at start, every 30 minutes, after a wake-up, on demand, and for a
// local file whenever it changes. Feeds are read (and written to the cache) on one worker
// thread; a refresh that fails or brings something unreadable keeps the copy held and records
// why. Follows the store: added calendars are fetched, removed ones forgotten with their cache.
// Main thread only.
class CalendarEvents : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds refreshInterval = std::chrono::minutes(30);
    // After a wake-up the network needs a moment to come back.
    static constexpr std::chrono::milliseconds wakeDelay = std::chrono::seconds(10);

    CalendarEvents(SubscriptionStore& store, HttpDownloader& downloader, QObject* parent = nullptr);
    ~CalendarEvents() override;

    SubscriptionStore& store() { return m_store; }

    // Reads the cached copies, then refreshes every calendar; from then on every refreshInterval.
    void start();
    // Only the first part of start(): the copies on disk, read on the worker.
    void loadCachedCopies();
    void refreshAll();
    void refresh(const QString& id);
    void systemDidWake();

    struct Status {
        bool hasCopy = false; // a copy of the feed is held
        int eventCount = 0;
        bool refreshing = false;
        FeedCache::State state; // when it was checked and updated, and the last error
    };
    Status status(const QString& id) const;
    // No refresh or read runs.
    bool isIdle() const;

    // The occurrences of the visible calendars that cover a day from `from` to `to`, in agenda
    // order, placed in the frame the store chooses.
    std::vector<EventOccurrence> occurrences(QDate from, QDate to) const;
    // The same in the frame given.
    std::vector<EventOccurrence> occurrences(QDate from, QDate to, const EventFrame& frame) const;
    // The visible calendars' feeds as they are now, with their colours and the frame, for the
    // grids and the agenda; nullptr while no visible calendar is subscribed.
    std::shared_ptr<const EventCalendarDays> calendarDays() const;

Q_SIGNALS:
    // The occurrences may have changed: a feed, a calendar's visibility or colour, the frame.
    void eventsChanged();
    void statusChanged(const QString& id);
    // The last running refresh or read finished.
    void becameIdle();

private:
    struct Entry {
        std::shared_ptr<const EventFeed> feed;
        FeedCache::State state;
        bool refreshing = false;
        bool again = false;  // asked for while one ran
        QByteArray digest;   // of the copy held, so that an unchanged one is not read again
        QString watchedPath; // a local file's
    };

    void followStore();
    void loadCachedCopy(const QString& id);
    void fetched(const QString& id, FeedFetch fetch);
    void finish(const QString& id, std::shared_ptr<const EventFeed> feed, const QByteArray& digest,
                const FeedCache::State& state);
    void watchLocalFile(Entry& entry, const QUrl& address);
    void localFileChanged(const QString& path);

    SubscriptionStore& m_store;
    HttpDownloader& m_downloader;
    QHash<QString, Entry> m_entries;
    int m_running = 0;
    QTimer m_timer;
    QFileSystemWatcher m_fileWatcher;
    MainThreadInbox m_inbox;
    SerialQueue m_queue{QStringLiteral("com.tembrel.events")}; // last: it stops before the rest goes
};

} // namespace tembrel
