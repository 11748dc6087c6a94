// Holiday loading of CalendarDataService: the cache at once, the network in the background.
#include "model/CalendarDataService.h"
#include "model/CalendarDateRange.h"
#include "model/DataCache.h"
#include "model/HolidayBundle.h"
#include "model/HolidayDownloader.h"
#include "model/HolidayRetry.h"
#include "model/SystemLog.h"

#include <atomic>

namespace tembrel {

namespace {

std::optional<HolidayPayload> cachedDocument(int year) {
    const auto bytes = DataCache::read(DataCache::holidayFileName(year));
    if (!bytes)
        return std::nullopt;
    QString ignored;
    auto document = HolidayPayload::decode(*bytes, &ignored);
    if (!document || document->year != year)
        return std::nullopt;
    return document;
}

QString sourceWord(HolidaySource source) {
    switch (source) {
    case HolidaySource::bundle:
        return QStringLiteral("bundled");
    case HolidaySource::cache:
        return QStringLiteral("cached");
    case HolidaySource::download:
        return QStringLiteral("downloaded");
    }
    return {};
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

void CalendarDataService::applyStoredHolidays(const std::vector<int>& years, BundledYears bundled) {
    bool usesBundle = false;
    {
        std::lock_guard lock(m_settingsLock);
        usesBundle = m_usesBundle;
    }
    std::set<int> bundledYears;
    if (usesBundle && bundled == BundledYears::all)
        bundledYears.insert(HolidayBundle::years().begin(), HolidayBundle::years().end());
    else if (usesBundle)
        for (int year : years)
            bundledYears.insert({year, year + 1});
    std::vector<HolidayYear> offers;
    for (int year : bundledYears) {
        if (auto document = HolidayBundle::document(year))
            offers.push_back({std::move(*document), HolidaySource::bundle});
    }
    for (int year : years) {
        if (auto document = cachedDocument(year))
            offers.push_back({std::move(*document), HolidaySource::cache});
    }
    offerHolidayYears(offers);
}

void CalendarDataService::bootstrap(std::function<void()> completion) {
    applyStoredHolidays(bootstrapYears(), BundledYears::all);
    refreshHolidays(bootstrapYears(), RefreshNeed::stale, std::move(completion));
}

void CalendarDataService::refreshHolidays(std::vector<int> years, RefreshNeed need,
                                          std::function<void()> completion) {
    const auto group = std::make_shared<CompletionGroup>(m_completions, std::move(completion));
    m_loading.async([this, years = std::move(years), need, group] {
        const HolidayRetry retry = HolidayRetry::load();
        const Date now = Date::now();
        std::vector<int> wanted;
        for (int year : years) {
            if (isFresh(year) || retry.isWaiting(year, now))
                continue;
            if (need == RefreshNeed::unpublished && holidaysPublished(year))
                continue;
            wanted.push_back(year);
        }
        if (wanted.empty()) {
            group->leave();
            return;
        }
        // The downloads start on the service's own thread, the only one that holds the downloader.
        m_completions.post([this, wanted, group] {
            for (int year : wanted) {
                {
                    std::lock_guard lock(m_inFlightLock);
                    if (!m_inFlight.insert(year).second)
                        continue; // an earlier refresh is asking already
                }
                group->enter();
                fetchHoliday(year, [this, year, group] {
                    {
                        std::lock_guard lock(m_inFlightLock);
                        m_inFlight.erase(year);
                    }
                    group->leave();
                });
            }
            group->leave();
        });
    });
}

std::optional<Date> CalendarDataService::nextHolidayRetry() const {
    const HolidayRetry retry = HolidayRetry::load();
    std::optional<Date> next;
    for (int year : bootstrapYears()) {
        const auto time = retry.retryTime(year);
        if (time && (!next || *time < *next))
            next = time;
    }
    return next;
}

void CalendarDataService::forgetHolidayFailures() {
    // On the worker, in order with the downloads' own records.
    m_loading.async([] {
        HolidayRetry retry = HolidayRetry::load();
        if (!retry.isEmpty()) {
            retry.clear();
            retry.save();
        }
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
    QString failure;
    std::optional<HolidayPayload> document;
    if (!result.body) {
        failure = QStringLiteral("fetch %1 error: %2").arg(year).arg(result.error);
    } else {
        QString error;
        document = HolidayPayload::decode(*result.body, &error);
        if (!document)
            failure = QStringLiteral("decode %1 error: %2").arg(year).arg(error);
    }
    HolidayRetry retry = HolidayRetry::load();
    if (!document) {
        // One line per streak: a network that stays away is said once, not at every try.
        if (retry.recordFailure(year, Date::now(), failure))
            systemLog(QStringLiteral("[CalendarDataService] ") + failure);
        retry.save();
        return;
    }
    if (retry.recordSuccess(year))
        retry.save();
    if (!offerHolidayYears({{*document, HolidaySource::download}}).front()) {
        const auto kept = holidayYear(document->year);
        const QString what = document->days.empty()
                                 ? QStringLiteral("empty document")
                                 : QStringLiteral("document with %1 days").arg(document->days.size());
        systemLog(QStringLiteral("[CalendarDataService] fetch %1: %2 ignored, keeping the %3 %4 days of %5")
                      .arg(year)
                      .arg(what)
                      .arg(kept ? kept->document.days.size() : 0)
                      .arg(sourceWord(kept ? kept->source : HolidaySource::bundle))
                      .arg(document->year));
        // The kept days count as this download's answer, so that the year rests for a day.
        if (kept)
            DataCache::write(kept->document.encode(), DataCache::holidayFileName(document->year));
        return;
    }
    DataCache::write(document->encode(), DataCache::holidayFileName(document->year));
}

} // namespace tembrel
