/*
 * Gets a calendar's feed from a server or a local file and reports both as a FeedFetch.
 * fetchRemote builds the request, conditional when validators of a held copy are given, and the
 * response is sorted by fetchOf into fresh, unchanged or failed with a message. readLocal works in
 * the calling thread and gives fresh or failed, without validators. Storing the bytes and
 * validators is left to the caller.
 */
#include "events/FeedRefresh.h"

#include "model/PrivateFolder.h"

#include <QFileInfo>
#include <fcntl.h>

namespace tembrel::FeedRefresh {

namespace {

// kind is failed by default, so only the message has to be set.
FeedFetch failed(const QString& error) {
    FeedFetch fetch;
    fetch.error = error;
    return fetch;
}

// Validators go back to their server as they came, so only printable ASCII is kept.
QByteArray validator(const QByteArray& value) {
    // An overlong value is dropped whole, since a shortened one would no longer match the
    // server's. Empty means fetchRemote sends no header for it.
    if (value.size() > 256)
        return {};
    for (const char c : value) {
        // Where char is signed, bytes from 0x80 up are negative and caught by the first test;
        // where it is unsigned, by the second. Line breaks fall to the first too, so none can end
        // up in a request header.
        if (c < 0x20 || c > 0x7e)
            return {};
    }
    return value;
}

// Qt's own messages name the whole address, so the user reads ours.
QString networkFailure(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("找不到服务器");
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("服务器拒绝连接");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("服务器中途断开了连接");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("无法建立安全连接（证书有误）");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("连不上代理服务器");
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return QStringLiteral("网络不可用");
    default:
        return QStringLiteral("连不上服务器（错误 %1）").arg(int(error));
    }
}

QString statusFailure(int status) {
    if (status == 401 || status == 403)
        return QStringLiteral("服务器拒绝访问（HTTP %1），地址可能已失效").arg(status);
    if (status == 404 || status == 410)
        return QStringLiteral("服务器上没有这个日历（HTTP %1）").arg(status);
    return QStringLiteral("服务器出错（HTTP %1）").arg(status);
}

FeedFetch fetchOf(const HttpDownloader::Response& response) {
    FeedFetch fetch;
    switch (response.failure) {
    case HttpDownloader::Failure::httpStatus:
        // A 304 is delivered among the failed statuses, yet it means the held copy is still
        // current. The result carries no bytes, so the caller must keep the copy it has.
        if (response.status != 304)
            return failed(statusFailure(response.status));
        fetch.kind = FeedFetch::Kind::unchanged;
        return fetch;
    case HttpDownloader::Failure::timedOut:
        return failed(QStringLiteral("服务器没有及时回应"));
    case HttpDownloader::Failure::tooLarge:
        return failed(QStringLiteral("日历超过 %1 MiB，未下载").arg(FeedCache::maxFeedBytes >> 20));
    case HttpDownloader::Failure::refusedRedirect:
        return failed(QStringLiteral("服务器要求的跳转会带走地址中的密钥或不再加密，已拒绝"));
    case HttpDownloader::Failure::cancelled:
        return failed(QStringLiteral("刷新已取消"));
    case HttpDownloader::Failure::network:
        return failed(networkFailure(response.networkError));
    case HttpDownloader::Failure::none:
        break;
    }
    fetch.kind = FeedFetch::Kind::fresh;
    // A success without a body is still fresh, with empty bytes; whether the bytes form a calendar
    // is not judged here.
    fetch.bytes = response.body.value_or(QByteArray());
    fetch.etag = validator(response.etag);
    fetch.lastModified = validator(response.lastModified);
    return fetch;
}

} // namespace

void fetchRemote(HttpDownloader& downloader, const QUrl& address, const FeedCache::State* held,
                 std::function<void(FeedFetch)> completion) {
    HttpDownloader::Request request;
    request.url = address;
    request.maxBodyBytes = FeedCache::maxFeedBytes;
    request.sameHostRedirectsOnly = true;
    // held may be null, as when there is no copy yet. If both validators are known both are sent,
    // and HTTP gives If-None-Match precedence.
    if (held && !held->etag.isEmpty())
        request.headers.append(HttpDownloader::Header("If-None-Match", held->etag));
    if (held && !held->lastModified.isEmpty())
        request.headers.append(HttpDownloader::Header("If-Modified-Since", held->lastModified));
    request.headers.append(HttpDownloader::Header("Accept", "text/calendar, */*;q=0.5"));
    downloader.get(std::move(request),
                   [completion = std::move(completion)](HttpDownloader::Response response) {
                       completion(fetchOf(response));
                   });
}

FeedFetch readLocal(const QString& path) {
    const QFileInfo link(path);
    // exists follows links, so a link to a vanished target ends here, before canonicalFilePath
    // would return an empty path for it.
    if (!link.exists())
        return failed(QStringLiteral("文件不存在"));
    // A link the user keeps (a synced folder, say) is followed once, here; the file itself is then
    // opened without following anything.
    const QFileInfo file(link.canonicalFilePath());
    // The folder is opened first so that the file can be read by its bare name relative to it.
    const FileDescriptor folder(
        ::open(QFile::encodeName(file.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return failed(QStringLiteral("无法读取文件：%1").arg(qt_error_string(errno)));
    QString reason;
    const std::optional<QByteArray> bytes =
        readRegularFile(folder.get(), file.fileName(), FeedCache::maxFeedBytes, reason);
    // No bytes and no reason means the file went away after the check above.
    if (!bytes)
        return failed(
            QStringLiteral("无法读取文件：%1").arg(reason.isEmpty() ? QStringLiteral("文件不存在") : reason));
    FeedFetch fetch;
    fetch.kind = FeedFetch::Kind::fresh;
    fetch.bytes = *bytes;
    return fetch;
}

} // namespace tembrel::FeedRefresh
