#include "cli/HolidayLoading.h"

#include "cli/CommandApplication.h"
#include "model/CalendarDataService.h"
#include "update/NetworkHolidayDownloader.h"

#include <QEventLoop>

namespace tembrel {

void loadHolidays(bool offline) {
    CalendarDataService& service = CalendarDataService::shared();
    if (offline) {
        service.applyCachedHolidays();
        return;
    }
    // The downloads and their completion need an event loop on this thread.
    const CommandApplication application;

    const auto downloader = std::make_shared<NetworkHolidayDownloader>();
    service.setHolidayDownloader(downloader);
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

bool takeOfflineOption(QStringList& args) {
    return args.removeAll(QStringLiteral("--offline")) > 0;
}

} // namespace tembrel
