/*
 * Starts feed downloads on a network session that the service may outlive, so each fetch first
 * checks whether the session still exists. The session's place is taken by a shared one when none
 * is given.
 */
#include "update/UpdateService.h"

#include "update/FeedDownload.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTimer>

namespace tembrel {

namespace {

// Fractions of a millisecond are cut off: 2.5 seconds gives 2500 ms, 0.0015 gives 1.
std::chrono::milliseconds milliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<qint64>(seconds * 1000));
}

} // namespace

UpdateService::UpdateService(QNetworkAccessManager* session, double timeout, double resourceTimeout)
    : m_session(session ? session : sharedSession()), m_timeout(timeout), m_resourceTimeout(resourceTimeout) {
}

CancelFetch UpdateService::fetchFeed(const QUrl& url, FeedCompletion completion) const {
    if (!m_session) {
        // Only while the application shuts down; still report on a later turn.
        QTimer::singleShot(0, [completion] {
            completion(UpdateNetworkError{QNetworkReply::UnknownNetworkError, QStringLiteral("no session")});
        });
        return [] {};
    }
    const FeedDownload::Limits limits{milliseconds(m_timeout), milliseconds(m_resourceTimeout), maxFeedBytes};
    return FeedDownload::start(*m_session, url, limits, std::move(completion));
}

FetchFeed UpdateService::fetcher() const {
    // The lambda holds a copy of the service, so the function keeps working after a temporary
    // UpdateService is gone.
    return [service = *this](const QUrl& url, FeedCompletion completion) {
        return service.fetchFeed(url, std::move(completion));
    };
}

QNetworkAccessManager* UpdateService::sharedSession() {
    // The QPointer turns null when the application object deletes its child, so no dangling
    // pointer is returned.
    static QPointer<QNetworkAccessManager> session;
    if (!session)
        session = new QNetworkAccessManager(QCoreApplication::instance());
    return session;
}

} // namespace tembrel
