/*
 * Turns typed text into the URL a calendar is fetched from, or into a message for the user, and
 * derives from such a URL what may be shown of it. Text is trimmed, then sorted by its prefix:
 * paths and file URLs become cleaned local URLs, while other text containing :// goes through
 * remote, which settles the scheme. No state is kept between calls.
 */
#include "events/FeedAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>

namespace tembrel::FeedAddress {

namespace {

bool isLoopback(const QString& host) {
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString invalidAddress() {
    return QStringLiteral("请填写以 https:// 或 webcal:// 开头的日历地址，或本地 .ics 文件的路径");
}

std::variant<QUrl, QString> remote(QString text) {
    for (const QLatin1String alias : {QLatin1String("webcals://"), QLatin1String("webcal://")}) {
        if (text.startsWith(alias, Qt::CaseInsensitive)) {
            text = QStringLiteral("https://") + text.mid(alias.size());
            break;
        }
    }
    QUrl url(text, QUrl::StrictMode);
    // A fragment is never sent to a server; without it, addresses differing only there compare
    // equal.
    url.setFragment(QString());
    if (!url.isValid() || url.host().isEmpty())
        return invalidAddress();
    url.setScheme(url.scheme().toLower());
    if (url.scheme() == u"https" || (url.scheme() == u"http" && isLoopback(url.host())))
        return url;
    if (url.scheme() == u"http")
        return QStringLiteral("日历地址会随请求明文传送，请使用 https:// 或 webcal:// 地址");
    return invalidAddress();
}

} // namespace

std::variant<QUrl, QString> parse(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return invalidAddress();
    if (text.startsWith(u"file:", Qt::CaseInsensitive)) {
        const QUrl url(text, QUrl::StrictMode);
        if (!url.isValid() || !url.isLocalFile() || !QFileInfo(url.toLocalFile()).isAbsolute())
            return invalidAddress();
        // Folding . and .. gives one file one spelling: /a/../b.ics becomes /b.ics.
        return QUrl::fromLocalFile(QDir::cleanPath(url.toLocalFile()));
    }
    if (text.startsWith(u'/'))
        return QUrl::fromLocalFile(QDir::cleanPath(text));
    if (text == u"~" || text.startsWith(u"~/"))
        return QUrl::fromLocalFile(QDir::cleanPath(QDir::homePath() + text.mid(1)));
    if (text.contains(u"://"))
        return remote(text);
    return invalidAddress();
}

QString redacted(const QUrl& address) {
    if (address.isLocalFile())
        return QStringLiteral("…/") + address.fileName();
    QUrl shown;
    shown.setScheme(address.scheme());
    shown.setHost(address.host());
    shown.setPort(address.port());
    const bool hidden = !address.path().isEmpty() && address.path() != u"/";
    return shown.toString() + (hidden || address.hasQuery() ? QStringLiteral("/…") : QString());
}

QString defaultName(const QUrl& address) {
    if (address.isLocalFile())
        return QFileInfo(address.toLocalFile()).completeBaseName();
    return address.host();
}

} // namespace tembrel::FeedAddress
