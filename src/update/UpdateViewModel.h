#pragma once

#include "update/AppVersion.h"
#include "update/UpdateDefaults.h"
#include "update/UpdateFetch.h"
#include "update/UpdateStatus.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace tembrel {

// Decides when to look for a new release, runs the check and publishes the outcome to the
// notice bar, the About pane and the command line. The last finished check's outcome is kept
// in the store and shown again from the start of the next run until another check replaces it.
// Lives on the main thread.
class UpdateViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(tembrel::UpdateStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(bool isNoticeDismissed READ isNoticeDismissed NOTIFY isNoticeDismissedChanged)

public:
    using Status = UpdateStatus;
    using Now = std::function<QDateTime()>;
    using UrlOpener = std::function<bool(const QUrl& url)>;

    static constexpr qint64 checkInterval = 86400; // seconds between automatic checks
    static constexpr qint64 pollInterval = 1800;   // seconds between the asks whether one is due

    static UpdateViewModel& shared();
    // The build's feed address; a text that is no URL gives /dev/null, so checks fail harmlessly.
    static QUrl defaultFeedURL();

    // Empty arguments take the product's defaults: the update service, the user's settings
    // store and the application clock (Clock::current()).
    explicit UpdateViewModel(QUrl feedURL = defaultFeedURL(), FetchFeed fetchFeed = {},
                             std::shared_ptr<UpdateDefaults> defaults = {}, Now now = {},
                             QString currentVersion = AppVersion::shortVersion(),
                             QString currentBuild = AppVersion::build(), QObject* parent = nullptr);
    ~UpdateViewModel() override;

    Status status() const { return m_status; }
    bool isNoticeDismissed() const { return m_isNoticeDismissed; }
    bool isChecking() const { return m_status.kind() == Status::Kind::checking; }
    bool isDue() const;
    std::optional<UpdateFeedItem> availableItem() const { return m_status.item(); }
    std::optional<UpdateFeedItem> noticeItem() const;
    QString statusText() const;
    // When the check whose outcome the status shows finished; none while nothing has been
    // checked (in this run or, kept in the store, an earlier one).
    std::optional<QDateTime> lastCheckedAt() const { return m_lastCheckedAt; }
    // The clock the checks are timed by.
    QDateTime now() const { return m_now(); }
    QUrl feedURL() const { return m_feedURL; }

    // Opens the release's download page in the browser, for http and https addresses only.
    bool openDownloadPage(const UpdateFeedItem& item) const;
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    // The reason shown after "检查失败：".
    static QString message(const UpdateFetchFailure& failure);

public Q_SLOTS:
    void checkIfDue();
    void checkNow();
    // Starts a check whatever the state, superseding a running one; checkFinished reports it.
    void performCheck();
    void dismissNotice();

Q_SIGNALS:
    void statusChanged();
    void isNoticeDismissedChanged();
    void checkFinished(const tembrel::UpdateStatus& status);

private:
    void restoreLastCheck();
    void finishCheck(quint64 token, const UpdateFetchResult& result);
    void apply(const UpdateFeedItems& items);
    bool isNewerThanRunning(const UpdateFeedItem& item) const;
    void setStatus(const Status& status);
    void setNoticeDismissed(bool dismissed);

    QUrl m_feedURL;
    FetchFeed m_fetchFeed;
    std::shared_ptr<UpdateDefaults> m_defaults;
    Now m_now;
    QString m_currentVersion;
    QString m_currentBuild;
    UrlOpener m_openUrl;

    Status m_status;
    Status m_statusBeforeCheck;
    std::optional<QDateTime> m_lastCheckedAt;
    bool m_isNoticeDismissed = false;
    quint64 m_checkToken = 0;
    CancelFetch m_cancelCheck;
};

} // namespace tembrel
