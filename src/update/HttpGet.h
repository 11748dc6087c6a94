#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

class QNetworkReply;

namespace tembrel {

// A GET request that always reaches the server (no local cache either way, "Cache-Control:
// no-cache"), gives up after idleTimeout without a byte moving, and follows at most five
// redirects, only to http and https addresses and never one from https to http.
QNetworkRequest freshRequest(const QUrl& url, std::chrono::milliseconds idleTimeout);

// Why a finished reply of a freshRequest did not follow a redirect, in one line, or nothing
// when no redirect was refused.
std::optional<QString> refusedRedirect(const QNetworkReply& reply);

// Aborts the reply (when it still runs) and deletes it on a later turn of the event loop:
// aborting inside one of its own signals makes Qt warn and finish it twice.
void abortSoon(QNetworkReply* reply);

} // namespace tembrel
