/*
 * Fetches the update feed over one private reply and turns each way it can end into a single
 * result. The reply's signals, the deadline timer and the cancel function all lead to finish(),
 * where the first outcome wins. A reply that ends by itself is judged by resultOfFinishedReply(),
 * which passes a good body to the parser. The download and its reply belong to the network
 * manager, so both go away with it.
 */
#include "update/FeedDownload.h"

#include "update/HttpGet.h"
#include "update/UpdateFeedParser.h"

#include <QNetworkAccessManager>
#include <QPointer>

namespace tembrel {

namespace {

// Shared by the whole-transfer deadline and Qt's idle timer, so callers see the same error for
// both.
UpdateNetworkError timedOut() {
    return UpdateNetworkError{QNetworkReply::TimeoutError, QStringLiteral("timed out")};
}

} // namespace

CancelFetch FeedDownload::start(QNetworkAccessManager& session, const QUrl& url, const Limits& limits,
                                FeedCompletion completion) {
    QNetworkReply* reply = session.get(freshRequest(url, limits.idleTimeout));
    QPointer<FeedDownload> download = new FeedDownload(reply, limits, std::move(completion));
    // The guarded pointer turns null once the download has deleted itself, so a late cancel does
    // nothing. A cancel that comes after finish() but before the report is ignored as well, and
    // the earlier result is still delivered.
    return [download] {
        if (download)
            download->finish(UpdateFetchCancelled{});
    };
}

FeedDownload::FeedDownload(QNetworkReply* reply, const Limits& limits, FeedCompletion completion)
    : QObject(reply->manager()), m_reply(reply), m_maxBytes(limits.maxBytes),
      m_completion(std::move(completion)) {
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &FeedDownload::onMetaDataChanged);
    connect(m_reply, &QNetworkReply::readyRead, this, &FeedDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &FeedDownload::onFinished);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finish(timedOut()); });
    m_deadline.start(limits.wholeTimeout);
}

void FeedDownload::onMetaDataChanged() {
    // Refuse early so that an error page or an oversized body is never downloaded. Redirect
    // statuses pass here; the final status is checked when the reply finishes.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() >= 400) {
        finish(UpdateFeedError::httpStatus(status.toInt()));
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_maxBytes)
        finish(tooLarge());
}

void FeedDownload::onReadyRead() {
    // Reads at most one byte past the cap, which is enough to prove an excess without buffering
    // more. With a cap of 1000 and 900 bytes held, it asks for 101.
    m_body.append(m_reply->read(m_maxBytes + 1 - m_body.size()));
    if (m_body.size() > m_maxBytes)
        finish(tooLarge());
}

void FeedDownload::onFinished() {
    // An aborted reply (Qt's idle time-out) is closed already; reading it would warn.
    if (m_reply->isOpen())
        onReadyRead();
    // The last read above may itself have gone over the cap and finished the download.
    if (!m_finished)
        finish(resultOfFinishedReply());
}

UpdateFetchResult FeedDownload::resultOfFinishedReply() const {
    const QNetworkReply::NetworkError error = m_reply->error();
    // Comes before the status check, because a refused redirect still carries its 3xx status and
    // would be reported as a plain HTTP error.
    if (const auto redirect = refusedRedirect(*m_reply))
        return UpdateNetworkError{error, *redirect};
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Comes before the network error, since Qt also sets an error for answers such as 404 and the
    // status says more. Without an HTTP answer there is no status, and the error decides.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return UpdateFeedError::httpStatus(status.toInt());
    // Nothing but Qt's idle-transfer timer aborts this private reply, and Qt reports that
    // as a cancellation.
    if (error == QNetworkReply::OperationCanceledError)
        return timedOut();
    if (error != QNetworkReply::NoError)
        return UpdateNetworkError{error, m_reply->errorString()};

    const UpdateFeedParser::Result parsed = UpdateFeedParser::parse(m_body);
    if (const auto* failure = std::get_if<UpdateFeedError>(&parsed))
        return *failure;
    const UpdateFeedItems& items = std::get<UpdateFeedItems>(parsed);
    // Well-formed XML with no usable item is a failure, not an empty success.
    if (items.isEmpty())
        return UpdateFeedError::empty();
    return items;
}

UpdateFetchFailure FeedDownload::tooLarge() const {
    return UpdateFeedError::malformed(QStringLiteral("更新清单超过 %1 字节").arg(m_maxBytes));
}

void FeedDownload::finish(const UpdateFetchResult& result) {
    if (m_finished)
        return;
    m_finished = true;
    m_deadline.stop();
    // Must come before the abort, whose finished signal would otherwise run onFinished() for a
    // result already settled.
    disconnect(m_reply, nullptr, this, nullptr);
    abortSoon(m_reply);
    // Reported on a later turn, so that a cancel never calls back into its caller.
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            // Moved to a local so that the callback no longer depends on this object, which is
            // already marked for deletion. The queued call is tied to this object and is dropped
            // if the manager is destroyed first.
            const FeedCompletion completion = std::move(m_completion);
            deleteLater();
            completion(result);
        },
        Qt::QueuedConnection);
}

} // namespace tembrel
