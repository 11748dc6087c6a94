#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class QNetworkAccessManager;

namespace tembrel {

// Plain GET downloads with QNetworkAccessManager, shared by the holiday documents and the calendar
// feeds. Lives on the thread that creates it (the main thread); get() may be called from any thread
// and completes on this one. Requests are built by update/HttpGet (no cache, at most five
// redirects, only to http and https and never from https to http); only 2xx answers are taken,
// and bodies above the request's cap are refused. It must outlive the downloads it was given;
// destroying it completes them as cancelled.
class HttpDownloader : public QObject {
    Q_OBJECT
public:
    struct Timeouts {
        std::chrono::milliseconds inactivity{8000}; // no data for this long
        std::chrono::milliseconds whole{12000};     // the whole transfer
    };
    using Header = std::pair<QByteArray, QByteArray>;
    struct Request {
        QUrl url;
        qint64 maxBodyBytes = 1 << 20;
        QList<Header> headers; // sent as given
        // Redirects only to the same host and port: the address itself may be a secret.
        bool sameHostRedirectsOnly = false;
    };
    enum class Failure { none, httpStatus, timedOut, tooLarge, refusedRedirect, cancelled, network };
    // The body of a successful (2xx) answer, which the caller judges, or why none arrived: the
    // kind, and the reason in one line ("HTTP status 404", a time-out, a refused redirect, a body
    // that does not decompress).
    struct Response {
        std::optional<QByteArray> body;
        QString error; // set when body is absent
        Failure failure = Failure::none;
        QNetworkReply::NetworkError networkError = QNetworkReply::NoError; // for Failure::network
        int status = 0;                                                    // of an HTTP answer
        QByteArray etag;                                                   // of a 2xx answer
        QByteArray lastModified;                                           // likewise
    };
    using Completion = std::function<void(Response)>;

    explicit HttpDownloader(Timeouts timeouts, QObject* parent = nullptr);
    ~HttpDownloader() override;

    void get(Request request, Completion completion);

private:
    void start(const Request& request, Completion completion);

    Timeouts m_timeouts;
    QNetworkAccessManager* m_manager;
    bool m_cancelling = false;
};

} // namespace tembrel
