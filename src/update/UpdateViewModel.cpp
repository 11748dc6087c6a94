/*
 * Runs update checks, turns each result into a status and keeps the last finished outcome in the
 * defaults store for the next start. A check goes from performCheck through the injected fetch
 * function to finishCheck, which passes a delivered feed on to apply. A counter ties each
 * completion to the check that started it, so a late answer from a replaced check changes nothing.
 * The constructor reads the kept outcome back and measures its release against the running version
 * again.
 */
#include "update/UpdateViewModel.h"

#include "model/Date.h"
#include "model/SystemLog.h"
#include "update/UpdateService.h"
#include "update/UpdateVersion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>

namespace tembrel {

namespace {

// A build number text as a decimal integer; empty or unreadable counts as 0.
qint64 buildNumber(const QString& text) {
    // The pattern refuses texts that toLongLong would accept, such as " 42" with its leading
    // space. "1.2" fails the pattern, and a number too large for 64 bits leaves ok false, so both
    // count as 0.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const qint64 value = decimal.match(text).hasMatch() ? text.toLongLong(&ok) : 0;
    return ok ? value : 0;
}

// Codes not listed here share the general text. The transport's own description reaches the log
// through failureDetail.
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
    // A cancelled fetch has no detail; finishCheck leaves out the brackets when this is empty.
    return {};
}

namespace Record {

// Keys and outcome values of the stored JSON, shared by recordText and the functions that read it
// back. After a change to one of them, records kept by earlier runs are refused or lose that
// field.
const QString checkedAt = QStringLiteral("checkedAt");
const QString outcome = QStringLiteral("outcome");
const QString reason = QStringLiteral("reason");
const QString item = QStringLiteral("item");
const QString version = QStringLiteral("version");
const QString build = QStringLiteral("build");
const QString notes = QStringLiteral("notes");
const QString downloadURL = QStringLiteral("downloadURL");
const QString publishedAt = QStringLiteral("publishedAt");
const QString available = QStringLiteral("available");
const QString upToDate = QStringLiteral("upToDate");
const QString failed = QStringLiteral("failed");

} // namespace Record

// Written in UTC, so a record reads the same after the time zone changes: 08:00 at +08:00 is
// stored as 00:00 with a Z.
QString isoText(const QDateTime& instant) {
    return instant.toUTC().toString(Qt::ISODateWithMs);
}

// A missing or non-string value becomes an empty text, which is no valid date and gives nullopt.
std::optional<QDateTime> instantFrom(const QJsonValue& value) {
    const QDateTime instant = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return instant.isValid() ? std::optional(instant.toUTC()) : std::nullopt;
}

// The outcome of a finished check and when it finished, as the store keeps it.
QString recordText(const UpdateStatus& status, const QDateTime& checkedAt) {
    QJsonObject record{{Record::checkedAt, isoText(checkedAt)}};
    switch (status.kind()) {
    case UpdateStatus::Kind::available: {
        // The available factory requires an item, so there is one to dereference.
        const UpdateFeedItem& release = *status.item();
        QJsonObject item{{Record::version, release.version},
                         {Record::notes, QJsonArray::fromStringList(release.releaseNotes)},
                         {Record::downloadURL, release.downloadURL.toString(QUrl::FullyEncoded)}};
        // Optional fields are left out when unset; releaseFrom takes a missing key as unset.
        if (release.build)
            item.insert(Record::build, *release.build);
        if (release.publishedAt)
            item.insert(Record::publishedAt, isoText(*release.publishedAt));
        record.insert(Record::outcome, Record::available);
        record.insert(Record::item, item);
        break;
    }
    case UpdateStatus::Kind::upToDate:
        record.insert(Record::outcome, Record::upToDate);
        break;
    case UpdateStatus::Kind::failed:
        record.insert(Record::outcome, Record::failed);
        record.insert(Record::reason, status.reason());
        break;
    // Neither is the outcome of a finished check. keptCheckFrom reads the empty text as no record.
    case UpdateStatus::Kind::idle:
    case UpdateStatus::Kind::checking:
        return {};
    }
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

// The release of a kept record, held to what the feed parser lets through: a version and a web
// address for the download. Anything else is not ours, or is damaged.
std::optional<UpdateFeedItem> releaseFrom(const QJsonObject& item) {
    UpdateFeedItem release;
    release.version = item.value(Record::version).toString();
    release.downloadURL = QUrl(item.value(Record::downloadURL).toString(), QUrl::StrictMode);
    const QString scheme = release.downloadURL.scheme();
    if (release.version.isEmpty() || !release.downloadURL.isValid() ||
        (scheme != u"https" && scheme != u"http"))
        return std::nullopt;
    // A single note that is not a string rejects the whole release instead of showing a partial
    // list.
    for (const QJsonValue note : item.value(Record::notes).toArray()) {
        if (!note.isString())
            return std::nullopt;
        release.releaseNotes.append(note.toString());
    }
    // Unlike the notes, a build of another type is just left unset, and the comparison then rests
    // on the version alone.
    if (const QJsonValue build = item.value(Record::build); build.isString())
        release.build = build.toString();
    // The condition also assigns: an absent date stays unset, while one that is present but
    // unreadable rejects the release.
    if (item.contains(Record::publishedAt) &&
        !(release.publishedAt = instantFrom(item.value(Record::publishedAt))))
        return std::nullopt;
    return release;
}

struct KeptCheck {
    UpdateStatus status;
    QDateTime checkedAt;
};

// Damaged JSON yields an empty object, which fails at the missing time like any record without
// one. The time is required whatever the outcome.
std::optional<KeptCheck> keptCheckFrom(const QString& text) {
    const QJsonObject record = QJsonDocument::fromJson(text.toUtf8()).object();
    const std::optional<QDateTime> checkedAt = instantFrom(record.value(Record::checkedAt));
    if (!checkedAt)
        return std::nullopt;
    const QString outcome = record.value(Record::outcome).toString();
    if (outcome == Record::upToDate)
        return KeptCheck{UpdateStatus::upToDate(), *checkedAt};
    if (outcome == Record::failed) {
        // Without a reason, statusText would end after its colon, so such a record is refused.
        const QString reason = record.value(Record::reason).toString();
        return reason.isEmpty() ? std::nullopt
                                : std::optional(KeptCheck{UpdateStatus::failed(reason), *checkedAt});
    }
    if (outcome == Record::available) {
        if (const std::optional<UpdateFeedItem> release = releaseFrom(record.value(Record::item).toObject()))
            return KeptCheck{UpdateStatus::available(*release), *checkedAt};
    }
    return std::nullopt;
}

} // namespace

UpdateViewModel& UpdateViewModel::shared() {
    // Nothing here deletes the object, so its destructor does not run while statics are torn down
    // at exit.
    static UpdateViewModel* instance = new UpdateViewModel();
    return *instance;
}

QUrl UpdateViewModel::defaultFeedURL() {
    const QUrl url(AppVersion::feedURL(), QUrl::StrictMode);
    // QUrl also accepts relative texts: "feed.xml" is valid but has no scheme, so the scheme is
    // tested separately.
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl::fromLocalFile(QStringLiteral("/dev/null"));
}

UpdateViewModel::UpdateViewModel(QUrl feedURL, FetchFeed fetchFeed, std::shared_ptr<UpdateDefaults> defaults,
                                 Now now, QString currentVersion, QString currentBuild, QObject* parent)
    : QObject(parent), m_feedURL(std::move(feedURL)),
      m_fetchFeed(fetchFeed ? std::move(fetchFeed) : UpdateService().fetcher()),
      m_defaults(defaults ? std::move(defaults) : std::make_shared<SettingsUpdateDefaults>()),
      m_now(now ? std::move(now)
                : [] { return QDateTime::fromMSecsSinceEpoch(Date::now().msecsSinceEpoch(), Qt::UTC); }),
      m_currentVersion(std::move(currentVersion)), m_currentBuild(std::move(currentBuild)) {
    // Comes last because it needs the store and the running version and build.
    restoreLastCheck();
}

void UpdateViewModel::restoreLastCheck() {
    const QVariant stored = m_defaults->value(UpdateKeys::lastCheckResult);
    if (!stored.isValid())
        return;
    const std::optional<KeptCheck> kept = keptCheckFrom(stored.toString());
    if (!kept) {
        systemLog(QStringLiteral("[UpdateViewModel] 上次检查的结果读不懂，已忽略"));
        return;
    }
    // Members are set directly, without signals, as this runs inside the constructor.
    // UpdateKeys::lastCheckDate is not touched, so isDue is decided apart from this record.
    m_lastCheckedAt = kept->checkedAt;
    m_status = kept->status;
    if (const std::optional<UpdateFeedItem>& release = m_status.item()) {
        // Installed since: the newest release of that check is no longer newer than this one.
        if (!isNewerThanRunning(*release))
            m_status = Status::upToDate();
        else
            m_isNoticeDismissed =
                m_defaults->value(UpdateKeys::dismissedVersion).toString() == release->version;
    }
}

UpdateViewModel::~UpdateViewModel() {
    // The completion may still arrive after this; the QPointer captured in performCheck is null by
    // then.
    if (m_cancelCheck)
        m_cancelCheck();
}

bool UpdateViewModel::isDue() const {
    const QVariant stored = m_defaults->value(UpdateKeys::lastCheckDate);
    // A missing value or one of another type counts as never checked.
    if (stored.typeId() != QMetaType::QDateTime || !stored.toDateTime().isValid())
        return true;
    // With an interval of 86400, a check 86399 seconds ago is not due and one 86400 seconds ago
    // is.
    const qint64 elapsed = stored.toDateTime().secsTo(m_now());
    // A last check "in the future" means the clock was wrong then or is now; waiting for
    // that date could block checks for years.
    return elapsed >= checkInterval || elapsed < 0;
}

std::optional<UpdateFeedItem> UpdateViewModel::noticeItem() const {
    // Dismissing hides the release only here; availableItem and the status still give it.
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
    // Each kind returns above, so a new kind needs its own case here.
    Q_UNREACHABLE();
}

void UpdateViewModel::checkIfDue() {
    if (isDue() && !isChecking())
        checkNow();
}

// Ignores the daily interval, but does nothing while a check is running.
void UpdateViewModel::checkNow() {
    if (!isChecking())
        performCheck();
}

void UpdateViewModel::performCheck() {
    // When a running check is superseded, the status is already "checking". Saving that would make
    // a later cancel restore "checking", so the status from before the first check is kept.
    if (!isChecking())
        m_statusBeforeCheck = m_status;
    const quint64 token = ++m_checkToken; // before cancelling, so the old check is already stale
    if (const CancelFetch cancel = std::exchange(m_cancelCheck, {}))
        cancel();
    setStatus(Status::checking());
    QPointer<UpdateViewModel> self(this);
    // Relies on the completion running later, never inside this call: otherwise finishCheck would
    // clear m_cancelCheck first and the assignment would then put back a finished check's
    // function.
    m_cancelCheck = m_fetchFeed(m_feedURL, [self, token](const UpdateFetchResult& result) {
        if (self)
            self->finishCheck(token, result);
    });
}

void UpdateViewModel::finishCheck(quint64 token, const UpdateFetchResult& result) {
    // If check 1 is replaced by check 2, the counter stands at 2 and the completion carrying 1
    // stops here, before it can clear the new check's cancel function.
    if (token != m_checkToken)
        return; // superseded by a newer check
    m_cancelCheck = {};
    const auto* failure = std::get_if<UpdateFetchFailure>(&result);
    if (failure && std::holds_alternative<UpdateFetchCancelled>(*failure)) {
        // Stopped from outside: nothing learnt, so show what was shown before, or "checking"
        // would stay up and block every later check.
        setStatus(m_statusBeforeCheck);
        Q_EMIT checkFinished(m_status);
        return;
    }
    // A cancelled check has returned above, so the time and the stored record still belong to the
    // last finished one.
    m_lastCheckedAt = m_now();
    if (failure) {
        // The short reason is shown and kept; the detail goes to the log only.
        const QString reason = message(*failure);
        const QString detail = failureDetail(*failure);
        systemLog(QStringLiteral("[UpdateViewModel] 检查失败：") + reason +
                  (detail.isEmpty() ? QString() : QStringLiteral("（%1）").arg(detail)));
        setStatus(Status::failed(reason));
    } else {
        apply(std::get<UpdateFeedItems>(result));
    }
    // Has to follow the status change, since the record is made from m_status. Failures are kept
    // as well.
    m_defaults->setValue(UpdateKeys::lastCheckResult, recordText(m_status, *m_lastCheckedAt));
    Q_EMIT checkFinished(m_status);
}

void UpdateViewModel::apply(const UpdateFeedItems& items) {
    // Written only when a feed was delivered. A failed check leaves the old date, so a check that
    // was due stays due and checkIfDue tries again.
    m_defaults->setValue(UpdateKeys::lastCheckDate, m_now());
    // Points into items, so it is valid only during this call; the status gets its own copy.
    const UpdateFeedItem* latest = nullptr;
    for (const UpdateFeedItem& item : items) {
        // Only a strictly higher version replaces the candidate, so the first of equals stays:
        // from "1.9", "1.10" and "1.10.0" the result is "1.10".
        if (!latest || UpdateVersion::compare(latest->version, item.version) == std::strong_ordering::less)
            latest = &item;
    }
    if (latest && isNewerThanRunning(*latest)) {
        setStatus(Status::available(*latest));
        // A dismissal holds for one version text: after dismissing "1.4" the notice stays hidden
        // for "1.4" and appears again for "1.5".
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
    // Builds decide only between equal versions. With 1.2 build 40 running, 1.2.0 build 41 is
    // newer, while 1.2.0 without a build is not.
    return item.build && buildNumber(m_currentBuild) < buildNumber(*item.build);
}

void UpdateViewModel::dismissNotice() {
    // Other kinds carry no item, so there would be no version to store.
    if (m_status.kind() != Status::Kind::available)
        return;
    m_defaults->setValue(UpdateKeys::dismissedVersion, m_status.item()->version);
    setNoticeDismissed(true);
}

bool UpdateViewModel::openDownloadPage(const UpdateFeedItem& item) const {
    const QUrl& url = item.downloadURL;
    const QString scheme = url.scheme().toLower();
    // The item comes from the caller and need not have passed the feed parser, so the scheme is
    // checked again before anything is opened.
    if (!url.isValid() || (scheme != u"https" && scheme != u"http")) {
        systemLog(QStringLiteral("[UpdateViewModel] 拒绝打开非 http/https 的下载地址：") +
                  url.toDisplayString());
        return false;
    }
    // Until setUrlOpener has supplied a function, this ends in the log and false.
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
    // Left for a cancelled fetch, which finishCheck handles before it asks for a message.
    return QStringLiteral("检查失败");
}

void UpdateViewModel::setStatus(const Status& status) {
    // Assigned before the signal, so slots read the new value. The signal is sent even when the
    // status is unchanged.
    m_status = status;
    Q_EMIT statusChanged();
}

void UpdateViewModel::setNoticeDismissed(bool dismissed) {
    m_isNoticeDismissed = dismissed;
    Q_EMIT isNoticeDismissedChanged();
}

} // namespace tembrel
