#pragma once

#include "update/UpdateFeedError.h"
#include "update/UpdateFeedItem.h"

#include <QNetworkReply>
#include <QString>
#include <QUrl>
#include <functional>
#include <variant>

namespace tembrel {

// The transport failed: no network, refused, timed out, ...
struct UpdateNetworkError {
    QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError;
    QString description;

    bool operator==(const UpdateNetworkError& other) const = default;
};

// The fetch was stopped before it delivered anything.
struct UpdateFetchCancelled {
    bool operator==(const UpdateFetchCancelled&) const = default;
};

using UpdateFetchFailure = std::variant<UpdateFeedError, UpdateNetworkError, UpdateFetchCancelled>;

// Never an empty list: a feed without usable items is UpdateFeedError::empty.
using UpdateFetchResult = std::variant<UpdateFeedItems, UpdateFetchFailure>;

using FeedCompletion = std::function<void(const UpdateFetchResult& result)>;
using CancelFetch = std::function<void()>;

// Starts fetching the feed at the address. The completion runs exactly once, later, on the
// starting thread's event loop; after a cancel it reports UpdateFetchCancelled.
using FetchFeed = std::function<CancelFetch(const QUrl& url, FeedCompletion completion)>;

} // namespace tembrel
