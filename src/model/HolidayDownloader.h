#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace tembrel {

// What one download brought: the body of a successful (2xx) response, which the caller
// judges, or the reason no such response arrived ("HTTP status 404", a time-out, a refused
// redirect, a body that does not decompress), in one line.
struct DownloadResult {
    std::optional<QByteArray> body;
    QString error; // set when body is absent
};

// How the model reaches the network without depending on it: the application installs an
// implementation (src/update) in CalendarDataService. download() may be called from any
// thread; the completion runs exactly once, on a thread of the implementation's choosing.
class HolidayDownloader {
public:
    virtual ~HolidayDownloader() = default;
    virtual void download(const QUrl& url, std::function<void(DownloadResult)> completion) = 0;
};

} // namespace tembrel
