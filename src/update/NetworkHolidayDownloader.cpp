#include "update/NetworkHolidayDownloader.h"

#include "update/HttpGet.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace tembrel {

namespace {

// Why a download was ended on our side; the first reason wins.
enum class Abort { none, wholeTimeout, tooLarge, cancelled };

DownloadResult resultOf(QNetworkReply* reply, Abort abort,
                        const NetworkHolidayDownloader::Timeouts& timeouts) {
    switch (abort) {
    case Abort::wholeTimeout:
        return {std::nullopt,
                QStringLiteral("no complete response within %1 ms").arg(timeouts.whole.count())};
    case Abort::tooLarge:
        return {
            std::nullopt,
            QStringLiteral("response body larger than %1 bytes").arg(NetworkHolidayDownloader::maxBodyBytes)};
    case Abort::cancelled:
        return {std::nullopt, QStringLiteral("download cancelled")};
    case Abort::none:
        break;
    }
    if (const auto redirect = refusedRedirect(*reply))
        return {std::nullopt, *redirect};
    // An error page is no document: its status is the cause, not whatever its body decodes to.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return {std::nullopt, QStringLiteral("HTTP status %1").arg(status.toInt())};
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError)
        return {reply->readAll(), QString()};
    if (error == QNetworkReply::OperationCanceledError)
        return {std::nullopt, QStringLiteral("no data for %1 ms").arg(timeouts.inactivity.count())};
    // What Qt reports for a body that does not inflate; the compressed bytes are no document.
    if (error == QNetworkReply::UnknownContentError && reply->hasRawHeader("Content-Encoding"))
        return {
            std::nullopt,
            QStringLiteral("the compressed body could not be decompressed: %1").arg(reply->errorString())};
    return {std::nullopt, reply->errorString()};
}

} // namespace

NetworkHolidayDownloader::NetworkHolidayDownloader(Timeouts timeouts, QObject* parent)
    : QObject(parent), m_timeouts(timeouts), m_manager(new QNetworkAccessManager(this)) {
    m_manager->setCache(nullptr);
}

NetworkHolidayDownloader::NetworkHolidayDownloader(QObject* parent)
    : NetworkHolidayDownloader(Timeouts{}, parent) {}

NetworkHolidayDownloader::~NetworkHolidayDownloader() {
    // Each abort finishes its reply at once, so every started download still completes.
    m_cancelling = true;
    for (QNetworkReply* reply : m_manager->findChildren<QNetworkReply*>())
        reply->abort();
}

void NetworkHolidayDownloader::download(const QUrl& url, std::function<void(DownloadResult)> completion) {
    QMetaObject::invokeMethod(
        this,
        [this, url, completion = std::move(completion)]() mutable { start(url, std::move(completion)); },
        Qt::QueuedConnection);
}

void NetworkHolidayDownloader::start(const QUrl& url, std::function<void(DownloadResult)> completion) {
    QNetworkReply* reply = m_manager->get(freshRequest(url, m_timeouts.inactivity));
    const auto abort = std::make_shared<Abort>(Abort::none);
    // Runs inside the reply's signals too, so the abort itself comes on a later turn.
    const auto abortWith = [reply, abort](Abort reason) {
        if (*abort != Abort::none)
            return;
        *abort = reason;
        abortSoon(reply);
    };

    auto* whole = new QTimer(reply);
    whole->setSingleShot(true);
    connect(whole, &QTimer::timeout, reply, [abortWith] { abortWith(Abort::wholeTimeout); });
    whole->start(m_timeouts.whole);

    const auto checkSize = [reply, abortWith] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (reply->bytesAvailable() > maxBodyBytes ||
            (announced.isValid() && announced.toLongLong() > maxBodyBytes))
            abortWith(Abort::tooLarge);
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, checkSize);
    connect(reply, &QNetworkReply::readyRead, reply, checkSize);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, whole, abort, completion = std::move(completion)] {
                whole->stop();
                reply->deleteLater();
                if (*abort == Abort::none && m_cancelling)
                    *abort = Abort::cancelled;
                completion(resultOf(reply, *abort, m_timeouts));
            });
}

} // namespace tembrel
