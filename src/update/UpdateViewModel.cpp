#include "update/UpdateViewModel.h"

#include "model/Date.h"
#include "model/SystemLog.h"
#include "update/UpdateService.h"
#include "update/UpdateVersion.h"

#include <QPointer>
#include <QRegularExpression>

namespace tembrel {

namespace {

// A build number text as a decimal integer; empty or unreadable counts as 0.
qint64 buildNumber(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const qint64 value = decimal.match(text).hasMatch() ? text.toLongLong(&ok) : 0;
    return ok ? value : 0;
}

QString networkMessage(QNetworkReply::NetworkError code) {
    switch (code) {
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("网络不通");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return QStringLiteral("网络超时");
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return QStringLiteral("连不上服务器");
    default:
        return QStringLiteral("网络错误");
    }
}

QString failureDetail(const UpdateFetchFailure& failure) {
    if (const auto* feed = std::get_if<UpdateFeedError>(&failure))
        return feed->description();
    if (const auto* network = std::get_if<UpdateNetworkError>(&failure))
        return network->description;
    return {};
}

} // namespace

UpdateViewModel& UpdateViewModel::shared() {
    static UpdateViewModel* instance = new UpdateViewModel();
    return *instance;
}

QUrl UpdateViewModel::defaultFeedURL() {
    const QUrl url(AppVersion::feedURL(), QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl::fromLocalFile(QStringLiteral("/dev/null"));
}

UpdateViewModel::UpdateViewModel(QUrl feedURL, FetchFeed fetchFeed, std::shared_ptr<UpdateDefaults> defaults,
                                 Now now, QString currentVersion, QString currentBuild, QObject* parent)
    : QObject(parent), m_feedURL(std::move(feedURL)),
      m_fetchFeed(fetchFeed ? std::move(fetchFeed) : UpdateService().fetcher()),
      m_defaults(defaults ? std::move(defaults) : std::make_shared<SettingsUpdateDefaults>()),
      m_now(now ? std::move(now)
                : [] { return QDateTime::fromMSecsSinceEpoch(Date::now().msecsSinceEpoch(), Qt::UTC); }),
      m_currentVersion(std::move(currentVersion)), m_currentBuild(std::move(currentBuild)) {}

UpdateViewModel::~UpdateViewModel() {
    if (m_cancelCheck)
        m_cancelCheck();
}

bool UpdateViewModel::isDue() const {
    const QVariant stored = m_defaults->value(UpdateKeys::lastCheckDate);
    if (stored.typeId() != QMetaType::QDateTime || !stored.toDateTime().isValid())
        return true;
    const qint64 elapsed = stored.toDateTime().secsTo(m_now());
    // A last check "in the future" means the clock was wrong then or is now; waiting for
    // that date could block checks for years.
    return elapsed >= checkInterval || elapsed < 0;
}

std::optional<UpdateFeedItem> UpdateViewModel::noticeItem() const {
    return m_isNoticeDismissed ? std::nullopt : availableItem();
}

QString UpdateViewModel::statusText() const {
    switch (m_status.kind()) {
    case Status::Kind::idle:
        return QStringLiteral("还没检查过");
    case Status::Kind::checking:
        return QStringLiteral("正在检查…");
    case Status::Kind::upToDate:
        return m_currentVersion + QStringLiteral(" 已是最新版本");
    case Status::Kind::available:
        return m_status.item()->version + QStringLiteral(" 可以更新");
    case Status::Kind::failed:
        return QStringLiteral("检查失败：") + m_status.reason();
    }
    Q_UNREACHABLE();
}

void UpdateViewModel::checkIfDue() {
    if (isDue() && !isChecking())
        checkNow();
}

void UpdateViewModel::checkNow() {
    if (!isChecking())
        performCheck();
}

void UpdateViewModel::performCheck() {
    if (!isChecking())
        m_statusBeforeCheck = m_status;
    const quint64 token = ++m_checkToken; // before cancelling, so the old check is already stale
    if (const CancelFetch cancel = std::exchange(m_cancelCheck, {}))
        cancel();
    setStatus(Status::checking());
    QPointer<UpdateViewModel> self(this);
    m_cancelCheck = m_fetchFeed(m_feedURL, [self, token](const UpdateFetchResult& result) {
        if (self)
            self->finishCheck(token, result);
    });
}

void UpdateViewModel::finishCheck(quint64 token, const UpdateFetchResult& result) {
    if (token != m_checkToken)
        return; // superseded by a newer check
    m_cancelCheck = {};
    if (const auto* items = std::get_if<UpdateFeedItems>(&result)) {
        apply(*items);
    } else {
        const UpdateFetchFailure& failure = std::get<UpdateFetchFailure>(result);
        if (std::holds_alternative<UpdateFetchCancelled>(failure)) {
            // Stopped from outside: nothing learnt, so show what was shown before, or
            // "checking" would stay up and block every later check.
            setStatus(m_statusBeforeCheck);
        } else {
            const QString reason = message(failure);
            const QString detail = failureDetail(failure);
            systemLog(QStringLiteral("[UpdateViewModel] 检查失败：") + reason +
                      (detail.isEmpty() ? QString() : QStringLiteral("（%1）").arg(detail)));
            setStatus(Status::failed(reason));
        }
    }
    Q_EMIT checkFinished(m_status);
}

void UpdateViewModel::apply(const UpdateFeedItems& items) {
    m_defaults->setValue(UpdateKeys::lastCheckDate, m_now());
    const UpdateFeedItem* latest = nullptr;
    for (const UpdateFeedItem& item : items) {
        if (!latest || UpdateVersion::compare(latest->version, item.version) == std::strong_ordering::less)
            latest = &item;
    }
    if (latest && isNewerThanRunning(*latest)) {
        setStatus(Status::available(*latest));
        setNoticeDismissed(m_defaults->value(UpdateKeys::dismissedVersion).toString() == latest->version);
    } else {
        setStatus(Status::upToDate());
        setNoticeDismissed(false);
    }
}

bool UpdateViewModel::isNewerThanRunning(const UpdateFeedItem& item) const {
    const std::strong_ordering order = UpdateVersion::compare(item.version, m_currentVersion);
    if (order != std::strong_ordering::equal)
        return order == std::strong_ordering::greater;
    return item.build && buildNumber(m_currentBuild) < buildNumber(*item.build);
}

void UpdateViewModel::dismissNotice() {
    if (m_status.kind() != Status::Kind::available)
        return;
    m_defaults->setValue(UpdateKeys::dismissedVersion, m_status.item()->version);
    setNoticeDismissed(true);
}

bool UpdateViewModel::openDownloadPage(const UpdateFeedItem& item) const {
    const QUrl& url = item.downloadURL;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"https" && scheme != u"http")) {
        systemLog(QStringLiteral("[UpdateViewModel] 拒绝打开非 http/https 的下载地址：") +
                  url.toDisplayString());
        return false;
    }
    if (!m_openUrl || !m_openUrl(url)) {
        systemLog(QStringLiteral("[UpdateViewModel] 无法打开下载地址：") + url.toDisplayString());
        return false;
    }
    return true;
}

QString UpdateViewModel::message(const UpdateFetchFailure& failure) {
    if (const auto* feed = std::get_if<UpdateFeedError>(&failure)) {
        switch (feed->kind()) {
        case UpdateFeedError::Kind::httpStatus:
            return QStringLiteral("服务器返回 %1").arg(feed->statusCode());
        case UpdateFeedError::Kind::malformed:
            return QStringLiteral("更新清单读不懂");
        case UpdateFeedError::Kind::empty:
            return QStringLiteral("更新清单是空的");
        }
    }
    if (const auto* network = std::get_if<UpdateNetworkError>(&failure))
        return networkMessage(network->code);
    return QStringLiteral("检查失败");
}

void UpdateViewModel::setStatus(const Status& status) {
    m_status = status;
    Q_EMIT statusChanged();
}

void UpdateViewModel::setNoticeDismissed(bool dismissed) {
    m_isNoticeDismissed = dismissed;
    Q_EMIT isNoticeDismissedChanged();
}

} // namespace tembrel
