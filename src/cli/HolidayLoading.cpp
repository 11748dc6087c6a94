#include "cli/HolidayLoading.h"

#include "cli/CommandApplication.h"
#include "cli/OnlineModule.h"
#include "model/CalendarDataService.h"

#include <QEventLoop>
#include <QObject>

namespace tembrel {

namespace {

// Stands in for the online module's downloader until the first download, which loads the
// module on this object's thread: a command whose cached years are all fresh never loads it.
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

} // namespace

void loadHolidays(bool offline) {
    CalendarDataService& service = CalendarDataService::shared();
    if (offline) {
        service.applyCachedHolidays();
        return;
    }
    // The downloads and their completion need an event loop on this thread.
    const CommandApplication application;

    service.setHolidayDownloader(std::make_shared<DeferredHolidayDownloader>());
    QEventLoop loop;
    bool done = false;
    service.bootstrap([&] {
        done = true;
        loop.quit();
    });
    if (!done)
        loop.exec();
    service.setHolidayDownloader(nullptr);
}

} // namespace tembrel
