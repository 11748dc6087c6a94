#pragma once

#include "events/FeedCache.h"
#include "update/HttpDownloader.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

namespace tembrel {

// What asking a calendar's source brought.
struct FeedFetch {
    enum class Kind { fresh, unchanged, failed };
    Kind kind = Kind::failed;
    QByteArray bytes;        // fresh
    QByteArray etag;         // fresh: the validators of the new copy
    QByteArray lastModified; // likewise
    QString error;           // failed: why, for the user (never the address)
};

namespace FeedRefresh {

// Asks the server for the feed: conditionally (ETag, Last-Modified) when a copy is held, with the
// holiday downloads' time-outs and redirect rules, never past FeedCache::maxFeedBytes and never to
// another host. Completes on the downloader's thread.
void fetchRemote(HttpDownloader& downloader, const QUrl& address, const FeedCache::State* held,
                 std::function<void(FeedFetch)> completion);

// Reads a local feed file (a link to one is followed; a device, a FIFO or a file over the cap is
// refused). Any thread.
FeedFetch readLocal(const QString& path);

} // namespace FeedRefresh

} // namespace tembrel
