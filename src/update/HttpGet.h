#pragma once

#include <QNetworkRequest>
#include <QUrl>
#include <chrono>

namespace tembrel {

// A GET request that always reaches the server (no local cache either way, "Cache-Control:
// no-cache"), gives up after idleTimeout without a byte moving, and follows at most five
// redirects, never one from https to http.
QNetworkRequest freshRequest(const QUrl& url, std::chrono::milliseconds idleTimeout);

} // namespace tembrel
