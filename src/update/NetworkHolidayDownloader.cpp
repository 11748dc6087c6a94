/*
 * Adapts the general downloader to the holiday interface: download() passes on the address with a
 * body cap and reduces the Response to a body or an error text.
 */
#include "update/NetworkHolidayDownloader.h"

namespace tembrel {

NetworkHolidayDownloader::NetworkHolidayDownloader(Timeouts timeouts, QObject* parent)
    : HttpDownloader(timeouts, parent) {}

NetworkHolidayDownloader::NetworkHolidayDownloader(QObject* parent)
    : NetworkHolidayDownloader(Timeouts{}, parent) {}

void NetworkHolidayDownloader::download(const QUrl& url, std::function<void(DownloadResult)> completion) {
    Request request;
    request.url = url;
    request.maxBodyBytes = maxBodyBytes;
    get(std::move(request), [completion = std::move(completion)](Response response) {
        // The failure kind, status and validators are dropped; a missing body is what marks
        // failure. This runs on the downloader's thread, whichever thread called download().
        completion({std::move(response.body), response.error});
    });
}

} // namespace tembrel
