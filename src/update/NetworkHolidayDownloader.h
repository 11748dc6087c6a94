#pragma once

#include "model/HolidayDownloader.h"
#include "update/HttpDownloader.h"

namespace tembrel {

// Downloads holiday documents through HttpDownloader (its rules and its thread), each capped at
// maxBodyBytes. download() may be called from any thread.
class NetworkHolidayDownloader final : public HttpDownloader, public HolidayDownloader {
    Q_OBJECT
public:
    static constexpr qint64 maxBodyBytes = 1 << 20;

    explicit NetworkHolidayDownloader(Timeouts timeouts, QObject* parent = nullptr);
    explicit NetworkHolidayDownloader(QObject* parent = nullptr);

    void download(const QUrl& url, std::function<void(DownloadResult)> completion) override;
};

} // namespace tembrel
