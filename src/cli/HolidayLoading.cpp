#include "cli/HolidayLoading.h"

#include "cli/Command.h"
#include "cli/CommandApplication.h"
#include "cli/OnlineModule.h"
#include "model/CalendarDataService.h"
#include "model/HolidayRetry.h"
#include "model/SystemLog.h"

#include <QDateTime>
#include <QEventLoop>
#include <QObject>
#include <algorithm>

namespace tembrel {

namespace {

// Stands in for the online module's downloader until the first download, which loads the
// module on this object's thread: a command that the bundle or cache answers never loads it.
class DeferredHolidayDownloader final : public QObject, public HolidayDownloader {
public:
    void download(const QUrl& url, std::function<void(DownloadResult)> completion) override {
        // Whichever thread asks, the downloader is made on this object's thread.
        QMetaObject::invokeMethod(this, [this, url, completion = std::move(completion)]() mutable {
            if (!m_loaded) {
                m_loaded = true;
                if (const OnlineFunctions* online = onlineFunctions())
                    m_downloader = online->makeHolidayDownloader();
            }
            if (m_downloader)
                m_downloader->download(url, std::move(completion));
            else
                completion({std::nullopt, QStringLiteral("the online module cannot be loaded")});
        });
    }

private:
    bool m_loaded = false;
    std::shared_ptr<HolidayDownloader> m_downloader;
};

// Why a year has no days, in one line.
QString missingReason(int year) {
    const CalendarDataService& service = CalendarDataService::shared();
    const HolidayRetry failures = HolidayRetry::load();
    if (const auto streak = failures.streak(year)) {
        // On the machine's own clock, which is what the user reads.
        const QDateTime retry = QDateTime::fromMSecsSinceEpoch(failures.retryTime(year)->msecsSinceEpoch());
        return QStringLiteral("no holidays for %1: the last download failed (%2, %3 in a row); next "
                              "attempt after %4")
            .arg(year)
            .arg(streak->reason)
            .arg(streak->failures)
            .arg(retry.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
    if (service.holidayYear(year))
        return QStringLiteral("no holidays for %1: the arrangement is not published yet").arg(year);
    return QStringLiteral("no holidays for %1: the dataset has no document of it").arg(year);
}

// Restores the log's echo on standard error when the loading is over.
class QuietLog {
public:
    QuietLog() { setLogEchoesToStandardError(false); }
    ~QuietLog() { setLogEchoesToStandardError(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

void download(const std::vector<int>& years) {
    // The downloads and their completion need an event loop on this thread.
    const CommandApplication application;
    CalendarDataService& service = CalendarDataService::shared();
    service.setHolidayDownloader(std::make_shared<DeferredHolidayDownloader>());
    QEventLoop loop;
    bool done = false;
    service.refreshHolidays(years, CalendarDataService::RefreshNeed::unpublished, [&] {
        done = true;
        loop.quit();
    });
    if (!done)
        loop.exec();
    service.setHolidayDownloader(nullptr);
}

} // namespace

void loadHolidays(const std::vector<int>& years, const CommandInput& input, QTextStream& err) {
    CalendarDataService& service = CalendarDataService::shared();
    {
        const QuietLog quiet;
        service.applyStoredHolidays(years, CalendarDataService::BundledYears::near);
        const bool anyMissing = std::any_of(years.begin(), years.end(),
                                            [&](int year) { return !service.holidaysPublished(year); });
        if (anyMissing && !input.isSet(offlineOption.name))
            download(years);
    }
    if (!input.isSet(verboseOption.name))
        return;
    for (int year : years) {
        if (!service.holidaysPublished(year))
            err << input.path() << ": " << missingReason(year) << '\n';
    }
}

} // namespace tembrel
