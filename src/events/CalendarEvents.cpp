/*
 * Keeps one entry per subscribed calendar and takes its refreshes along one path. refresh() has
 * the worker read a local file, or starts a download that lands in fetched(); digest() parses and
 * caches the bytes on the worker; finish() applies the outcome on the main thread. The worker gets
 * copies of an entry's state and digest and answers through the inbox, so m_entries is touched on
 * the main thread alone. m_running counts refreshes and cache reads together: each start needs its
 * matching decrement, or becameIdle is not emitted again.
 */
#include "events/CalendarEvents.h"

#include "events/EventFrame.h"
#include "events/FeedAddress.h"
#include "model/Date.h"
#include "model/SystemLog.h"
#include "update/HttpDownloader.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>

namespace tembrel {

namespace {

QByteArray digestOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// What the worker made of a fetch.
struct Digested {
    std::shared_ptr<const EventFeed> feed; // a new copy, read
    QByteArray digest;                     // of that copy
    FeedCache::State state;
};

// On the worker: reads a fresh copy, keeps it when it reads, and records the outcome.
Digested digest(const QString& id, const FeedFetch& fetch, FeedCache::State state,
                const QByteArray& heldDigest, QDate today) {
    Digested result;
    const qint64 now = Date::now().msecsSinceEpoch();
    // The state is a copy of the entry's, so fields left alone keep their old values. A failure
    // changes the error only, and the feed stays null, which tells finish() to keep the copy held.
    if (fetch.kind == FeedFetch::Kind::failed) {
        state.error = fetch.error;
    } else if (fetch.kind == FeedFetch::Kind::unchanged || digestOf(fetch.bytes) == heldDigest) {
        // The same bytes count as checked but not as updated, so updatedMsecs stays. With no copy
        // held the digest is empty and cannot equal a 32-byte SHA-256, so the first bytes to
        // arrive are parsed.
        state.checkedMsecs = now;
        state.error.clear();
    } else {
        EventFeed::ParseResult parsed = EventFeed::parse(fetch.bytes);
        if (const auto* error = std::get_if<QString>(&parsed)) {
            // The bytes are dropped: the cached feed and the validators still belong to the last
            // good copy, and the next refresh asks with those.
            state.error = QStringLiteral("无法识别日历内容：%1").arg(*error);
        } else {
            result.feed = std::get<std::shared_ptr<const EventFeed>>(parsed);
            // Done on the worker, before the feed is handed to the main thread.
            result.feed->prepareAround(today);
            result.digest = digestOf(fetch.bytes);
            FeedCache::writeFeed(id, fetch.bytes);
            // The validators are replaced only together with the bytes they describe. Checked and
            // updated get the same moment.
            state = {fetch.etag, fetch.lastModified, now, now, QString()};
        }
    }
    FeedCache::writeState(id, state);
    result.state = state;
    return result;
}

} // namespace

CalendarEvents::CalendarEvents(SubscriptionStore& store, HttpDownloader& downloader, QObject* parent)
    : QObject(parent), m_store(store), m_downloader(downloader) {
    m_timer.setInterval(refreshInterval);
    connect(&m_timer, &QTimer::timeout, this, &CalendarEvents::refreshAll);
    connect(&m_fileWatcher, &QFileSystemWatcher::fileChanged, this, &CalendarEvents::localFileChanged);
    connect(&m_fileWatcher, &QFileSystemWatcher::directoryChanged, this, &CalendarEvents::localFileChanged);
    connect(&m_store, &SubscriptionStore::changed, this, &CalendarEvents::followStore);
    // Fills the entries without fetching anything, since the timer is not running yet.
    followStore();
}

CalendarEvents::~CalendarEvents() = default;

void CalendarEvents::start() {
    m_store.watch();
    // These reads enter the serial queue ahead of any refresh work, so old events can show before
    // the sources answer.
    loadCachedCopies();
    refreshAll();
    // Started last, because a running timer is also what tells followStore() to fetch a new
    // calendar at once. Until then refreshAll() covers them.
    m_timer.start();
}

void CalendarEvents::loadCachedCopies() {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        loadCachedCopy(it.key());
}

void CalendarEvents::refreshAll() {
    for (const CalendarSubscription& subscription : m_store.subscriptions())
        refresh(subscription.id);
}

void CalendarEvents::systemDidWake() {
    // With this as the context, the call is dropped if the object is destroyed during the wait.
    QTimer::singleShot(wakeDelay, this, &CalendarEvents::refreshAll);
}

void CalendarEvents::refresh(const QString& id) {
    const std::optional<CalendarSubscription> subscription = m_store.find(id);
    const auto it = m_entries.find(id);
    if (!subscription || it == m_entries.end())
        return;
    Entry& entry = *it;
    if (entry.refreshing) {
        // One refresh runs per calendar at a time. However many requests come in meanwhile,
        // finish() starts a single further run, so a file saved again after it was read is not
        // missed.
        entry.again = true;
        return;
    }
    entry.refreshing = true;
    ++m_running;
    Q_EMIT statusChanged(id);
    if (subscription->address.isLocalFile()) {
        m_queue.async([this, id, path = subscription->address.toLocalFile(), state = entry.state,
                       held = entry.digest, today = Date::now().chinaDate()] {
            const Digested result = digest(id, FeedRefresh::readLocal(path), state, held, today);
            m_inbox.post([this, id, result] { finish(id, result.feed, result.digest, result.state); });
        });
        return;
    }
    // Validators only for a copy that is still there to fall back on.
    const bool held =
        entry.feed || QFileInfo::exists(FeedCache::folder() + u'/' + id + QStringLiteral(".ics"));
    // With validators the source may answer that nothing changed and send no content. Without a
    // copy that answer would leave nothing to show, so the feed is then asked for without them.
    FeedRefresh::fetchRemote(m_downloader, subscription->address, held ? &entry.state : nullptr,
                             [self = QPointer(this), id](FeedFetch fetch) {
                                 // The downloader may outlive this.
                                 if (self)
                                     self->fetched(id, std::move(fetch));
                             });
}

void CalendarEvents::fetched(const QString& id, FeedFetch fetch) {
    const auto it = m_entries.find(id);
    if (it == m_entries.end()) {
        // The calendar was removed during the download. finish() must still run, to lower
        // m_running and clear the cache.
        finish(id, nullptr, {}, {});
        return;
    }
    // An unchanged answer brings no bytes, so the copy has to come from disk. The read is queued
    // ahead of the digest() below and changes no entry yet, which keeps the iterator valid.
    if (fetch.kind == FeedFetch::Kind::unchanged && !it->feed)
        loadCachedCopy(id);
    m_queue.async([this, id, fetch = std::move(fetch), state = it->state, held = it->digest,
                   today = Date::now().chinaDate()] {
        const Digested result = digest(id, fetch, state, held, today);
        m_inbox.post([this, id, result] { finish(id, result.feed, result.digest, result.state); });
    });
}

void CalendarEvents::loadCachedCopy(const QString& id) {
    ++m_running;
    m_queue.async([this, id, today = Date::now().chinaDate()] {
        std::shared_ptr<const EventFeed> feed;
        QByteArray digest;
        // If the cache is missing or cannot be parsed, the feed stays null and the post below does
        // no more than lower the count.
        if (const std::optional<QByteArray> bytes = FeedCache::readFeed(id)) {
            EventFeed::ParseResult parsed = EventFeed::parse(*bytes);
            if (auto* read = std::get_if<std::shared_ptr<const EventFeed>>(&parsed)) {
                feed = *read;
                feed->prepareAround(today);
                digest = digestOf(*bytes);
            }
        }
        m_inbox.post([this, id, feed, digest] {
            --m_running;
            const auto it = m_entries.find(id);
            // A refresh that finished meanwhile brought a newer copy.
            if (it != m_entries.end() && feed && !it->feed) {
                // The state needs no change here: followStore() read it from the cache when it
                // made the entry.
                it->feed = feed;
                it->digest = digest;
                Q_EMIT statusChanged(id);
                Q_EMIT eventsChanged();
            }
            if (m_running == 0)
                Q_EMIT becameIdle();
        });
    });
}

void CalendarEvents::finish(const QString& id, std::shared_ptr<const EventFeed> feed,
                            const QByteArray& digest, const FeedCache::State& state) {
    --m_running;
    const auto it = m_entries.find(id);
    if (it == m_entries.end()) {
        FeedCache::remove(id); // removed while it ran: whatever the worker wrote goes too
    } else {
        const std::optional<CalendarSubscription> subscription = m_store.find(id);
        // Logged only when the error differs from the previous one, so a source that stays down
        // with the same message does not add a line every 30 minutes. The address is redacted
        // before it reaches the log.
        if (!state.error.isEmpty() && state.error != it->state.error && subscription)
            systemLog(QStringLiteral("[Calendars] 刷新 %1 失败：%2")
                          .arg(FeedAddress::redacted(subscription->address), state.error));
        it->state = state;
        it->refreshing = false;
        if (feed) {
            it->feed = feed;
            it->digest = digest;
        }
        // Taken out before the signals, since the iterator may dangle once a receiver has changed
        // the store.
        const bool again = std::exchange(it->again, false);
        // Signals last: their receivers may change the store, and with it the entries.
        if (feed) {
            m_store.adoptFeedName(id, feed->calendarName());
            Q_EMIT eventsChanged();
        }
        Q_EMIT statusChanged(id);
        // Comes before the idle check: the new run raises m_running again, so becameIdle waits for
        // it too.
        if (again)
            refresh(id);
    }
    if (m_running == 0)
        Q_EMIT becameIdle();
}

// New calendars get an entry (and, once started, their feed); removed ones lose theirs and
// their cache.
void CalendarEvents::followStore() {
    const QList<CalendarSubscription> subscriptions = m_store.subscriptions();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const bool kept = std::any_of(subscriptions.begin(), subscriptions.end(),
                                      [&](const CalendarSubscription& s) { return s.id == it.key(); });
        if (kept) {
            ++it;
            continue;
        }
        if (!it->watchedPath.isEmpty())
            m_fileWatcher.removePath(it->watchedPath);
        FeedCache::remove(it.key());
        it = m_entries.erase(it);
    }
    for (const CalendarSubscription& subscription : subscriptions) {
        if (m_entries.contains(subscription.id))
            continue;
        Entry& entry = m_entries[subscription.id];
        entry.state = FeedCache::readState(subscription.id);
        watchLocalFile(entry, subscription.address);
        // Before start() a calendar gets its entry only; start() then refreshes them all.
        if (m_timer.isActive())
            refresh(subscription.id);
    }
    // Emitted on every store change, because a new colour, visibility or frame alters what is
    // shown without altering an entry.
    Q_EMIT eventsChanged();
}

// The file and its folder: editors save by putting a new file in place of the old.
void CalendarEvents::watchLocalFile(Entry& entry, const QUrl& address) {
    if (!address.isLocalFile())
        return;
    entry.watchedPath = address.toLocalFile();
    // The folder is watched even while the file is missing, so that its later appearance is
    // noticed.
    m_fileWatcher.addPath(QFileInfo(entry.watchedPath).absolutePath());
    if (QFileInfo::exists(entry.watchedPath))
        m_fileWatcher.addPath(entry.watchedPath);
}

void CalendarEvents::localFileChanged(const QString& path) {
    QStringList changed;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // The path reported may be the file or its folder: an entry for /data/a.ics matches both
        // /data/a.ics and /data. A change to a neighbouring file therefore refreshes it too, and
        // the digest then spares parsing the same bytes again.
        if (it->watchedPath.isEmpty() ||
            (it->watchedPath != path && QFileInfo(it->watchedPath).absolutePath() != path))
            continue;
        // A replaced file is no longer watched; the new one is.
        if (QFileInfo::exists(it->watchedPath) && !m_fileWatcher.files().contains(it->watchedPath))
            m_fileWatcher.addPath(it->watchedPath);
        changed << it.key();
    }
    // refresh() emits signals whose receivers may alter m_entries, so it must not be called while
    // the loop above still iterates over them.
    for (const QString& id : changed)
        refresh(id);
}

CalendarEvents::Status CalendarEvents::status(const QString& id) const {
    const auto it = m_entries.constFind(id);
    if (it == m_entries.constEnd())
        return {};
    // An error in the state does not clear hasCopy, as the last good copy stays in use after a
    // failure.
    return {it->feed != nullptr, it->feed ? it->feed->eventCount() : 0, it->refreshing, it->state};
}

bool CalendarEvents::isIdle() const {
    return m_running == 0;
}

std::vector<EventOccurrence> CalendarEvents::occurrences(QDate from, QDate to) const {
    return occurrences(from, to, m_store.useLocalTime() ? EventFrame::systemLocal() : EventFrame::china());
}

std::vector<EventOccurrence> CalendarEvents::occurrences(QDate from, QDate to,
                                                         const EventFrame& frame) const {
    std::vector<EventOccurrence> out;
    for (const CalendarSubscription& subscription : m_store.subscriptions()) {
        const auto it = m_entries.constFind(subscription.id);
        if (!subscription.hidden && it != m_entries.constEnd() && it->feed)
            it->feed->appendOccurrences(from, to, frame, subscription.id, out);
    }
    // The feeds were appended one after another, so one sort at the end mixes the calendars.
    std::sort(out.begin(), out.end(), startsBefore);
    return out;
}

std::shared_ptr<const EventCalendarDays> CalendarEvents::calendarDays() const {
    std::vector<EventCalendarDays::Calendar> calendars;
    for (const CalendarSubscription& subscription : m_store.subscriptions()) {
        if (subscription.hidden)
            continue;
        const auto it = m_entries.constFind(subscription.id);
        // A calendar whose feed has not arrived is passed with a null one, so the result is
        // nullptr only when no visible calendar is subscribed. The shared pointers keep these
        // feeds alive after finish() puts newer ones into the entries.
        calendars.push_back({subscription.id, EventCalendarDays::colorValue(subscription.color),
                             it != m_entries.constEnd() ? it->feed : nullptr});
    }
    if (calendars.empty())
        return nullptr;
    return std::make_shared<const EventCalendarDays>(std::move(calendars), m_store.useLocalTime());
}

} // namespace tembrel
