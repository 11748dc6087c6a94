#pragma once

#include "model/HolidayDownloader.h"

#include <QObject>
#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

namespace tembrel {

// Downloads holiday documents with QNetworkAccessManager. Lives on the thread that creates it
// (the main thread); download() may be called from any thread and completes on this one.
// Never answers from a cache, follows redirects only to http and https (never from HTTPS to
// HTTP), takes only 2xx answers and refuses bodies above maxBodyBytes. It must outlive the
// downloads it was given; destroying it cancels them.
class NetworkHolidayDownloader final : public QObject, public HolidayDownloader {
    Q_OBJECT
public:
    struct Timeouts {
        std::chrono::milliseconds inactivity{8000}; // no data for this long
        std::chrono::milliseconds whole{12000};     // the whole transfer
    };
    static constexpr qint64 maxBodyBytes = 1 << 20;

    explicit NetworkHolidayDownloader(Timeouts timeouts, QObject* parent = nullptr);
    explicit NetworkHolidayDownloader(QObject* parent = nullptr);
    ~NetworkHolidayDownloader() override;

    void download(const QUrl& url, std::function<void(DownloadResult)> completion) override;

private:
    void start(const QUrl& url, std::function<void(DownloadResult)> completion);

    Timeouts m_timeouts;
    QNetworkAccessManager* m_manager;
    bool m_cancelling = false;
};

} // namespace tembrel
