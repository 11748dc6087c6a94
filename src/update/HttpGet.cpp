/*
 * Holds the request rules and reply handling shared by the feed download and the general
 * downloader. A caller builds its request with freshRequest(), ends a transfer early with
 * abortSoon(), and asks refusedRedirect() about a finished reply before looking at its status.
 */
#include "update/HttpGet.h"

#include <QNetworkReply>

namespace tembrel {

namespace {

// Used for both the limit and its error text, so the two agree.
constexpr int maxRedirects = 5;

} // namespace

QNetworkRequest freshRequest(const QUrl& url, std::chrono::milliseconds idleTimeout) {
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(idleTimeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The attributes above govern Qt's local cache; this header asks caches along the way to check
    // with the server.
    request.setRawHeader("Cache-Control", "no-cache");
    return request;
}

std::optional<QString> refusedRedirect(const QNetworkReply& reply) {
    switch (reply.error()) {
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("more than %1 redirects").arg(maxRedirects);
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("redirect from https to http refused");
    case QNetworkReply::ProtocolUnknownError: {
        // Qt's "Unknown protocol specified" for a Location of another scheme. Only the scheme
        // is named: QUrl keeps it to letters, digits and "+-.", so it is safe to log.
        const QUrl target = QUrl::fromEncoded(reply.rawHeader("Location"));
        // The same error arises when the requested address itself has an unknown scheme. No HTTP
        // answer exists then, so it is not a redirect and the caller reports the plain error.
        if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return std::nullopt;
        if (!target.isValid() || target.scheme().isEmpty())
            return QStringLiteral("redirect to an invalid address refused");
        return QStringLiteral("redirect to a %1: address refused").arg(target.scheme().toLower());
    }
    default:
        return std::nullopt;
    }
}

void abortSoon(QNetworkReply* reply) {
    QMetaObject::invokeMethod(
        reply,
        [reply] {
            // Checked when the queued call runs, as the reply may have finished in the meantime.
            // The call is dropped if the reply is destroyed first.
            if (reply->isRunning())
                reply->abort();
            reply->deleteLater();
        },
        Qt::QueuedConnection);
}

} // namespace tembrel
