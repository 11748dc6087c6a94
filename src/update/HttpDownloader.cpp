/*
 * Runs GET requests on the downloader's own thread and reports each outcome as one Response. get()
 * queues the work and start() sends it, attaching the timer, redirect and size checks to the
 * reply. Those checks record a shared Abort reason and end the reply through abortSoon(). Every
 * path then meets in the finished handler, where resultOf() weighs that reason before anything the
 * reply says.
 */
#include "update/HttpDownloader.h"

#include "update/HttpGet.h"

#include <QNetworkAccessManager>
#include <QTimer>

namespace tembrel {

namespace {

// Why a download was ended on our side; the first reason wins.
enum class Abort { none, wholeTimeout, tooLarge, foreignRedirect, cancelled };

// Leaves body unset, which is how a caller tells a failure from an empty but successful answer.
HttpDownloader::Response failure(HttpDownloader::Failure kind, const QString& reason,
                                 QNetworkReply::NetworkError networkError = QNetworkReply::NoError) {
    HttpDownloader::Response response;
    response.failure = kind;
    response.error = reason;
    response.networkError = networkError;
    return response;
}

int defaultPort(const QUrl& url) {
    return url.scheme() == u"https" ? 443 : 80;
}

// The rules of freshRequest, and the same host and port as the request.
bool isSameHostRedirect(const QUrl& from, const QUrl& to) {
    const bool web = to.scheme() == u"https" || to.scheme() == u"http";
    const bool downgrade = from.scheme() == u"https" && to.scheme() != u"https";
    return web && !downgrade && from.host().compare(to.host(), Qt::CaseInsensitive) == 0 &&
           from.port(defaultPort(from)) == to.port(defaultPort(to));
}

HttpDownloader::Response resultOf(QNetworkReply* reply, Abort abort, const HttpDownloader::Timeouts& timeouts,
                                  qint64 maxBodyBytes) {
    using Failure = HttpDownloader::Failure;
    // Our own reason comes first: an aborted reply reports OperationCanceledError, which would be
    // taken below for an inactivity time-out. It also holds if the reply completed before the
    // queued abort ran.
    switch (abort) {
    case Abort::wholeTimeout:
        return failure(Failure::timedOut,
                       QStringLiteral("no complete response within %1 ms").arg(timeouts.whole.count()));
    case Abort::tooLarge:
        return failure(Failure::tooLarge,
                       QStringLiteral("response body larger than %1 bytes").arg(maxBodyBytes));
    case Abort::foreignRedirect:
        return failure(Failure::refusedRedirect, QStringLiteral("redirect to another host refused"));
    case Abort::cancelled:
        return failure(Failure::cancelled, QStringLiteral("download cancelled"));
    case Abort::none:
        break;
    }
    if (const auto redirect = refusedRedirect(*reply))
        return failure(Failure::refusedRedirect, *redirect);
    // An error page is no document: its status is the cause, not whatever its body decodes to.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        HttpDownloader::Response response =
            failure(Failure::httpStatus, QStringLiteral("HTTP status %1").arg(status.toInt()));
        // Kept as a number so callers can act on it. A 304 answer to a conditional header they
        // sent arrives here as well, as a failure with status 304.
        response.status = status.toInt();
        return response;
    }
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError) {
        HttpDownloader::Response response;
        // Set even when the answer has no content, so an empty 2xx body still counts as success.
        response.body = reply->readAll();
        response.status = status.toInt();
        response.etag = reply->rawHeader("ETag");
        response.lastModified = reply->rawHeader("Last-Modified");
        return response;
    }
    // No reason was recorded on our side, so the cancellation comes from the transfer timer set in
    // freshRequest().
    if (error == QNetworkReply::OperationCanceledError)
        return failure(Failure::timedOut,
                       QStringLiteral("no data for %1 ms").arg(timeouts.inactivity.count()));
    // What Qt reports for a body that does not inflate; the compressed bytes are no document.
    if (error == QNetworkReply::UnknownContentError && reply->hasRawHeader("Content-Encoding"))
        return failure(
            Failure::network,
            QStringLiteral("the compressed body could not be decompressed: %1").arg(reply->errorString()),
            error);
    return failure(Failure::network, reply->errorString(), error);
}

} // namespace

HttpDownloader::HttpDownloader(Timeouts timeouts, QObject* parent)
    : QObject(parent), m_timeouts(timeouts), m_manager(new QNetworkAccessManager(this)) {
    m_manager->setCache(nullptr);
}

HttpDownloader::~HttpDownloader() {
    // Each abort finishes its reply at once, so every started download still completes.
    m_cancelling = true;
    // abort() emits finished before it returns, so the flag must already be set for the handler to
    // report a cancellation. A download that already has an abort reason keeps it.
    for (QNetworkReply* reply : m_manager->findChildren<QNetworkReply*>())
        reply->abort();
}

// Queued even when called on the downloader's own thread, so the completion never runs inside
// get().
void HttpDownloader::get(Request request, Completion completion) {
    QMetaObject::invokeMethod(
        this,
        [this, request = std::move(request), completion = std::move(completion)]() mutable {
            start(request, std::move(completion));
        },
        Qt::QueuedConnection);
}

void HttpDownloader::start(const Request& request, Completion completion) {
    QNetworkRequest networkRequest = freshRequest(request.url, m_timeouts.inactivity);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    // Replaces the policy set by freshRequest(), so Qt now waits for consent at each redirect and
    // the handler below has to repeat the scheme rules.
    if (request.sameHostRedirectsOnly)
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                    QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = m_manager->get(networkRequest);
    // Shared by the callbacks below, which run after start() has returned.
    const auto abort = std::make_shared<Abort>(Abort::none);
    // Runs inside the reply's signals too, so the abort itself comes on a later turn.
    const auto abortWith = [reply, abort](Abort reason) {
        // Keeps the first cause while the abort is still queued: a body found too large stays
        // tooLarge even if the timer fires in between.
        if (*abort != Abort::none)
            return;
        *abort = reason;
        abortSoon(reply);
    };

    // Owned by the reply, so it cannot outlive the transfer it limits.
    auto* whole = new QTimer(reply);
    whole->setSingleShot(true);
    connect(whole, &QTimer::timeout, reply, [abortWith] { abortWith(Abort::wholeTimeout); });
    whole->start(m_timeouts.whole);

    if (request.sameHostRedirectsOnly) {
        // Every hop is compared with the address first requested, not with the previous hop, so a
        // chain cannot drift to another host step by step.
        connect(reply, &QNetworkReply::redirected, reply,
                [reply, abortWith, from = request.url](const QUrl& to) {
                    if (isSameHostRedirect(from, to))
                        Q_EMIT reply->redirectAllowed();
                    else
                        abortWith(Abort::foreignRedirect);
                });
    }
    // The body stays unread until the reply finishes, so bytesAvailable() counts all that has
    // arrived. With the default cap of 1 << 20, exactly 1048576 bytes pass and one more is
    // refused. An announced length over the cap is refused without waiting for the body.
    const auto checkSize = [reply, abortWith, maxBytes = request.maxBodyBytes] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (reply->bytesAvailable() > maxBytes || (announced.isValid() && announced.toLongLong() > maxBytes))
            abortWith(Abort::tooLarge);
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, checkSize);
    connect(reply, &QNetworkReply::readyRead, reply, checkSize);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, whole, abort, maxBytes = request.maxBodyBytes, completion = std::move(completion)] {
                // The reply lives on until its deferred deletion, and the timer must not fire in
                // that time.
                whole->stop();
                reply->deleteLater();
                if (*abort == Abort::none && m_cancelling)
                    *abort = Abort::cancelled;
                // The reply can still be read here because deleteLater() only takes effect on a
                // later turn of the event loop.
                completion(resultOf(reply, *abort, m_timeouts, maxBytes));
            });
}

} // namespace tembrel
