/*
 * Loads the holiday data before a command runs, blocking until the shared service reports that it
 * is done, or from the cache alone when offline.
 */
#include "app/cli/HolidayLoading.h"

#include "model/CalendarDataService.h"
#include "update/NetworkHolidayDownloader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <optional>

namespace tembrel {

void loadHolidays(bool offline) {
    CalendarDataService& service = CalendarDataService::shared();
    if (offline) {
        service.applyCachedHolidays();
        return;
    }
    // The downloads and their completion need an event loop on this thread.
    int argc = 1;
    char name[] = "tembrel";
    char* argv[] = {name, nullptr};
    // Declared after argc and argv because the application refers to them for its whole life and
    // must be destroyed first.
    std::optional<QCoreApplication> application;
    if (!QCoreApplication::instance())
        application.emplace(argc, argv);

    const auto downloader = std::make_shared<NetworkHolidayDownloader>();
    service.setHolidayDownloader(downloader);
    QEventLoop loop;
    bool done = false;
    service.bootstrap([&] {
        done = true;
        loop.quit();
    });
    // If bootstrap finished before returning, its quit() came before the loop ran and had no
    // effect; exec() would then wait for a signal already past.
    if (!done)
        loop.exec();
    // The service is shared and outlives this call, so the downloader set above is taken out
    // again.
    service.setHolidayDownloader(nullptr);
}

bool takeOfflineOption(QStringList& args) {
    return args.removeAll(QStringLiteral("--offline")) > 0;
}

} // namespace tembrel
