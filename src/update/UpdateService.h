#pragma once

#include "update/UpdateFetch.h"

#include <QPointer>

class QNetworkAccessManager;

namespace tembrel {

// Downloads the release feed and parses it. Used on the thread that owns the session.
class UpdateService {
public:
    static constexpr double defaultTimeout = 10;         // seconds without a byte moving
    static constexpr double defaultResourceTimeout = 60; // seconds for the whole transfer
    static constexpr qint64 maxFeedBytes = 4 * 1024 * 1024;

    // A null session means the process-wide one.
    explicit UpdateService(QNetworkAccessManager* session = nullptr, double timeout = defaultTimeout,
                           double resourceTimeout = defaultResourceTimeout);

    // The feed's items, never empty; or why there are none: the transport's error,
    // httpStatus for an answer outside 200...299 (its body unread), malformed, or empty.
    CancelFetch fetchFeed(const QUrl& url, FeedCompletion completion) const;

    // fetchFeed bound to this service, for whoever takes a FetchFeed.
    FetchFeed fetcher() const;

    // Lives as long as the application object; created on first use.
    static QNetworkAccessManager* sharedSession();

private:
    QPointer<QNetworkAccessManager> m_session;
    double m_timeout;
    double m_resourceTimeout;
};

} // namespace tembrel
