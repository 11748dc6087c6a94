// Holiday loading of CalendarDataService: the cache at once, the network in the background.
#include "model/CalendarDataService.h"
#include "model/CalendarDateRange.h"
#include "model/DataCache.h"
#include "model/HolidayDownloader.h"
#include "model/SystemLog.h"

#include <QCoreApplication>
#include <QThreadPool>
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

// Runs the completion on the main thread once the last member has left.
class CompletionGroup {
public:
    explicit CompletionGroup(std::function<void()> completion) : m_completion(std::move(completion)) {}
    void enter() { m_pending.fetch_add(1, std::memory_order_relaxed); }
    void leave() {
        if (m_pending.fetch_sub(1, std::memory_order_acq_rel) != 1 || !m_completion)
            return;
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, std::move(m_completion), Qt::QueuedConnection);
        else
            m_completion(); // no event loop to return to: finish on this thread
    }

private:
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
    const std::weak_ptr<CalendarDataService> weak = weak_from_this();
    QThreadPool::globalInstance()->start(
        [weak, years = bootstrapYears(), completion = std::move(completion)] {
            if (const auto self = weak.lock())
                self->refreshHolidays(years, completion);
        });
}

void CalendarDataService::refreshHolidays(const std::vector<int>& years, std::function<void()> completion) {
    const auto group = std::make_shared<CompletionGroup>(std::move(completion));
    for (int year : years) {
        if (isFresh(year))
            continue;
        group->enter();
        fetchHoliday(year, [group](bool) { group->leave(); });
    }
    group->leave();
}

void CalendarDataService::fetchHoliday(int year, std::function<void(bool)> completion) {
    std::shared_ptr<HolidayDownloader> downloader;
    QString base;
    {
        std::lock_guard lock(m_settingsLock);
        downloader = m_downloader;
        base = m_baseURL;
    }
    const QUrl url(base + QStringLiteral("/%1.json").arg(year), QUrl::StrictMode);
    if (!url.isValid()) {
        completion(false);
        return;
    }
    if (!downloader) {
        acceptDownload(year,
                       DownloadResult{std::nullopt, QStringLiteral("offline: no downloader installed")});
        completion(false);
        return;
    }
    const std::weak_ptr<CalendarDataService> weak = weak_from_this();
    downloader->download(
        url, [weak, year, completion = std::move(completion)](DownloadResult result) mutable {
            // Decoding and the cache write stay off the downloader's thread (the main thread).
            QThreadPool::globalInstance()->start(
                [weak, year, completion = std::move(completion), result = std::move(result)] {
                    const auto self = weak.lock();
                    completion(self && self->acceptDownload(year, result));
                });
        });
}

bool CalendarDataService::acceptDownload(int year, const DownloadResult& result) {
    if (!result.body) {
        systemLog(QStringLiteral("[CalendarDataService] fetch %1 error: %2").arg(year).arg(result.error));
        return false;
    }
    QString error;
    const auto document = HolidayPayload::decode(*result.body, &error);
    if (!document) {
        systemLog(QStringLiteral("[CalendarDataService] decode %1 error: %2").arg(year).arg(error));
        return false;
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
            return false;
        }
    }
    applyHolidayBatch(document->days);
    DataCache::write(document->encode(), DataCache::holidayFileName(document->year));
    return true;
}

} // namespace tembrel
