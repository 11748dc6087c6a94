// Holiday loading of CalendarDataService: the cache at once, the network in the background.
#include "model/CalendarDataService.h"
#include "model/CalendarDateRange.h"
#include "model/DataCache.h"
#include "model/HolidayDownloader.h"
#include "model/SystemLog.h"

#include <atomic>

namespace tembrel {

namespace {

std::optional<HolidayPayload> cachedDocument(int year) {
    const auto bytes = DataCache::read(DataCache::holidayFileName(year));
    if (!bytes)
        return std::nullopt;
    QString ignored;
    return HolidayPayload::decode(*bytes, &ignored);
}

// A recent file that does not decode (torn by an older version, say) is no reason to wait a day.
bool isFresh(int year) {
    const auto modified = DataCache::modificationDate(DataCache::holidayFileName(year));
    return modified && Date::now().secondsSince(*modified) <= CalendarDataService::cacheTTL &&
           cachedDocument(year);
}

// Posts the completion to the inbox once the last member has left. Members leave only while
// the service (and so the inbox) exists: on the service's thread or on the worker.
class CompletionGroup {
public:
    CompletionGroup(MainThreadInbox& inbox, std::function<void()> completion)
        : m_inbox(inbox), m_completion(std::move(completion)) {}
    void enter() { m_pending.fetch_add(1, std::memory_order_relaxed); }
    void leave() {
        if (m_pending.fetch_sub(1, std::memory_order_acq_rel) == 1 && m_completion)
            m_inbox.post(std::move(m_completion));
    }

private:
    MainThreadInbox& m_inbox;
    std::atomic<int> m_pending{1}; // the starter's own share, left when everything is started
    std::function<void()> m_completion;
};

} // namespace

std::vector<int> CalendarDataService::bootstrapYears() const {
    const int year = Date::now().year();
    return CalendarDateRange::clampBootstrapYears({year, year + 1});
}

void CalendarDataService::applyCachedHolidays() {
    for (int year : bootstrapYears()) {
        if (const auto document = cachedDocument(year))
            applyHolidayBatch(document->days);
    }
}

void CalendarDataService::bootstrap(std::function<void()> completion) {
    applyCachedHolidays();
    const auto group = std::make_shared<CompletionGroup>(m_completions, std::move(completion));
    m_loading.async([this, years = bootstrapYears(), group] {
        std::vector<int> stale;
        for (int year : years) {
            if (!isFresh(year))
                stale.push_back(year);
        }
        if (stale.empty()) {
            group->leave();
            return;
        }
        // The downloads start on the service's own thread, the only one that holds the downloader.
        m_completions.post([this, stale, group] {
            for (int year : stale) {
                group->enter();
                fetchHoliday(year, [group] { group->leave(); });
            }
            group->leave();
        });
    });
}

void CalendarDataService::fetchHoliday(int year, std::function<void()> done) {
    std::shared_ptr<HolidayDownloader> downloader;
    QString base;
    {
        std::lock_guard lock(m_settingsLock);
        downloader = m_downloader;
        base = m_baseURL;
    }
    const QUrl url(base + QStringLiteral("/%1.json").arg(year), QUrl::StrictMode);
    if (!url.isValid()) {
        done();
        return;
    }
    if (!downloader) {
        acceptLater(year, DownloadResult{std::nullopt, QStringLiteral("offline: no downloader installed")},
                    std::move(done));
        return;
    }
    // The result may arrive after the service is gone; then `done` is dropped with it.
    downloader->download(url, [weak = weak_from_this(), year, done = std::move(done)](DownloadResult result) {
        if (const auto self = weak.lock())
            self->acceptLater(year, std::move(result), done);
    });
}

void CalendarDataService::acceptLater(int year, DownloadResult result, std::function<void()> done) {
    // Decoding and the cache write stay off the downloader's thread (the main thread).
    m_loading.async([this, year, result = std::move(result), done = std::move(done)] {
        acceptDownload(year, result);
        done();
    });
}

void CalendarDataService::acceptDownload(int year, const DownloadResult& result) {
    if (!result.body) {
        systemLog(QStringLiteral("[CalendarDataService] fetch %1 error: %2").arg(year).arg(result.error));
        return;
    }
    QString error;
    const auto document = HolidayPayload::decode(*result.body, &error);
    if (!document) {
        systemLog(QStringLiteral("[CalendarDataService] decode %1 error: %2").arg(year).arg(error));
        return;
    }
    // The dataset has published emptied documents for years it had data for: keep what we have.
    if (document->days.empty()) {
        const auto cached = cachedDocument(document->year);
        if (cached && !cached->days.empty()) {
            systemLog(QStringLiteral("[CalendarDataService] fetch %1: empty document ignored, keeping the %2 "
                                     "cached days of %3")
                          .arg(year)
                          .arg(cached->days.size())
                          .arg(document->year));
            return;
        }
    }
    applyHolidayBatch(document->days);
    DataCache::write(document->encode(), DataCache::holidayFileName(document->year));
}

} // namespace tembrel
