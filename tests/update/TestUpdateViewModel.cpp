#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "TestData.h"
#include "update/UpdateViewModel.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;
using tembrel::test::LocalHttpServer;

namespace {

// The fixed moment that the tests' clock starts from; stored dates and expected times are offsets
// from it.
const QDateTime start = QDateTime::fromString(QStringLiteral("2025-03-04T01:30:00Z"), Qt::ISODate);

// By default the item has no build, so comparisons then rest on the version alone. It never has a
// publication date.
UpdateFeedItem item(const QString& version, std::optional<QString> build = std::nullopt,
                    const QString& url = QStringLiteral("https://example.com/t.tar.gz")) {
    return UpdateFeedItem{version, std::move(build), {QStringLiteral("- note")}, QUrl(url), std::nullopt};
}

// Stands in for the network: records each fetch and lets the test finish it.
class FakeFeed {
public:
    // The returned function refers to this object, so the FakeFeed must outlive the model that
    // uses it. Calling the cancel function only counts the call: the fetch stays open, and the
    // test itself has to finish it, if need be with UpdateFetchCancelled.
    FetchFeed function() {
        return [this](const QUrl&, FeedCompletion completion) {
            m_pending.append(std::move(completion));
            return [this] { ++m_cancels; };
        };
    }
    // m_started grows only when a fetch is finished, so those still open are added. With one
    // finished and one open the result is 2.
    int started() const { return m_started + int(m_pending.size()); }
    int cancels() const { return m_cancels; }
    // Finishes the oldest fetch still open.
    void finish(const UpdateFetchResult& result) {
        QVERIFY(!m_pending.isEmpty());
        ++m_started;
        // The callback is taken off the list before it runs, so a fetch started from inside it is
        // appended cleanly and the counts are already right.
        m_pending.takeFirst()(result);
    }

private:
    QList<FeedCompletion> m_pending;
    int m_started = 0;
    int m_cancels = 0;
};

// The argument is used as a folder and tembrel.conf is placed inside it. Each call makes a
// separate store, so two calls with the same argument give two views of the same file.
std::shared_ptr<UpdateDefaults> settingsIn(const QString& folder) {
    return std::make_shared<SettingsUpdateDefaults>(
        std::make_unique<QSettings>(folder + QStringLiteral("/tembrel.conf"), QSettings::IniFormat));
}

} // namespace

class TestUpdateViewModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void isDue_data();
    void isDue();
    void checkIfDueWaitsADay();
    void checkNowTwiceStartsOne();
    void latestRelease_data();
    void latestRelease();
    void failures_data();
    void failures();
    void dismissalPersistsPerVersion();
    void cancelledCheckRestoresTheStatus();
    void lastCheckIsShownAfterARestart_data();
    void lastCheckIsShownAfterARestart();
    void keptReleaseOlderThanTheRunningOneIsUpToDate();
    void nextCheckReplacesTheKeptOne();
    void damagedKeptCheckIsIgnored_data();
    void damagedKeptCheckIsIgnored();
    void newerCheckSupersedesTheRunningOne();
    void opensOnlyWebAddresses_data();
    void opensOnlyWebAddresses();
    void checksAgainstARealServer_data();
    void checksAgainstARealServer();

private:
    // Builds a model that runs as version 1.9 with build 57 unless told otherwise. The clock is
    // passed as a function that reads m_now at each call, so a test can move time on after the
    // model exists. init() must have created m_feed before this is called.
    std::unique_ptr<UpdateViewModel> model(const QString& version = QStringLiteral("1.9"),
                                           const QString& build = QStringLiteral("57")) {
        return std::make_unique<UpdateViewModel>(
            QUrl(QStringLiteral("https://feed.invalid/appcast.xml")), m_feed->function(), m_defaults,
            [this] { return m_now; }, version, build);
    }

    QString m_file;
    // Shared with the models built by model(). Assigning a new store affects only models made
    // afterwards, which is how the tests play a restart.
    std::shared_ptr<UpdateDefaults> m_defaults;
    std::unique_ptr<FakeFeed> m_feed;
    QDateTime m_now;
};

// Runs before each test and each data row, giving it an empty store, a feed without open fetches
// and the clock at start.
void TestUpdateViewModel::init() {
    // QSettings caches files by name within the process, so each test takes a new one.
    static int round = 0;
    m_file = test::freshTestFolder(QStringLiteral("update-view-model")) +
             QStringLiteral("/tembrel-%1.conf").arg(++round);
    m_defaults = settingsIn(m_file);
    m_feed = std::make_unique<FakeFeed>();
    m_now = start;
}

void TestUpdateViewModel::isDue_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("due");

    // An invalid value means that nothing is written to the store at all.
    QTest::newRow("never checked") << QVariant() << true;
    // A day is 86400 seconds and the limit is inclusive: 86399 is too early, 86400 is due.
    QTest::newRow("a second short of a day") << QVariant(start.addSecs(-86399)) << false;
    QTest::newRow("a day ago") << QVariant(start.addSecs(-86400)) << true;
    QTest::newRow("just now") << QVariant(start) << false;
    // The text holds a correct date but has the wrong type, and is treated as if no check had been
    // made.
    QTest::newRow("a text, not a date") << QVariant(start.toString(Qt::ISODate)) << true;
    // Without this rule a date 400 days ahead, left by a wrong clock, would hold back automatic
    // checks until it had passed.
    QTest::newRow("in the future (clock was wrong)") << QVariant(start.addDays(400)) << true;
}

void TestUpdateViewModel::isDue() {
    QFETCH(QVariant, stored);
    QFETCH(bool, due);

    if (stored.isValid())
        m_defaults->setValue(UpdateKeys::lastCheckDate, stored);
    // Read back through a new store: the date must survive the settings file as a date.
    m_defaults = settingsIn(m_file);
    QCOMPARE(model()->isDue(), due);
}

void TestUpdateViewModel::checkIfDueWaitsADay() {
    auto vm = model();
    // Nothing is stored yet, so the first call starts a check right away.
    vm->checkIfDue();
    QCOMPARE(m_feed->started(), 1);
    m_feed->finish(UpdateFeedItems{item(QStringLiteral("1.0"))});
    QCOMPARE(vm->statusText(), QStringLiteral("1.9 已是最新版本"));
    // Reads through a second store on the same path, and expects the time at which the check was
    // made.
    QCOMPARE(settingsIn(m_file)->value(UpdateKeys::lastCheckDate), QVariant(start));

    m_now = start.addSecs(86399);
    vm->checkIfDue();
    QCOMPARE(m_feed->started(), 1);
    // A check asked for by hand ignores the waiting time, though the automatic one a moment
    // earlier was still a second short of a day.
    vm->checkNow();
    QCOMPARE(m_feed->started(), 2);
    m_feed->finish(UpdateFeedItems{item(QStringLiteral("1.0"))});

    // This is exactly one day after the manual check, whose time replaced the first one, so the
    // next automatic check is due.
    m_now = m_now.addSecs(86400);
    vm->checkIfDue();
    QCOMPARE(m_feed->started(), 3);
}

// While a check is running, further requests are dropped. They neither start a second fetch nor
// cancel the first, and the status changes once, to the checking text.
void TestUpdateViewModel::checkNowTwiceStartsOne() {
    auto vm = model();
    QSignalSpy statusChanged(vm.get(), &UpdateViewModel::statusChanged);
    QCOMPARE(vm->statusText(), QStringLiteral("还没检查过"));
    vm->checkNow();
    vm->checkNow();
    vm->checkIfDue();
    QCOMPARE(m_feed->started(), 1);
    QCOMPARE(m_feed->cancels(), 0);
    QVERIFY(vm->isChecking());
    QCOMPARE(vm->statusText(), QStringLiteral("正在检查…"));
    QCOMPARE(statusChanged.count(), 1);
}

void TestUpdateViewModel::latestRelease_data() {
    QTest::addColumn<UpdateFeedItems>("items");
    QTest::addColumn<QString>("runningBuild");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("url"); // of the available item

    // The versions rank 1.10.0, 1.9, 1.2.0 when compared by number. The feed's order does not
    // matter, as the newest stands last here.
    QTest::newRow("1.10.0 beats 1.2.0 and 1.9")
        << UpdateFeedItems{item("1.2.0", "40"), item("1.10.0", "58", "https://example.com/110")} << "57"
        << "1.10.0 可以更新"
        << "https://example.com/110";
    // With equal versions the build decides: 58 is newer than the running 57.
    QTest::newRow("same version, newer build") << UpdateFeedItems{item("1.9", "58")} << "57"
                                               << "1.9 可以更新"
                                               << "https://example.com/t.tar.gz";
    QTest::newRow("same version, same build") << UpdateFeedItems{item("1.9", "58")} << "58"
                                              << "1.9 已是最新版本"
                                              << "";
    // 1.9.0 equals 1.9, and without a build in the feed there is nothing to break the tie, so no
    // update is offered.
    QTest::newRow("same version, no build") << UpdateFeedItems{item("1.9.0")} << "1"
                                            << "1.9 已是最新版本"
                                            << "";
    // A build that is not a number reads as 0, which is not greater than the running build 0.
    QTest::newRow("unreadable build counts as 0") << UpdateFeedItems{item("1.9", "beta")} << "0"
                                                  << "1.9 已是最新版本"
                                                  << "";
    // The build is looked at only when the versions are equal, so 99 cannot lift 1.8.9 above 1.9.
    QTest::newRow("older only") << UpdateFeedItems{item("1.8.9", "99")} << "57"
                                << "1.9 已是最新版本"
                                << "";
    // 2.0 and 2.0.0 are the same version, so a later item has to be strictly newer to replace the
    // current choice. The address tells which of the two was taken.
    QTest::newRow("first of equal versions wins")
        << UpdateFeedItems{item("2.0", {}, "https://example.com/first"),
                           item("2.0.0", {}, "https://example.com/2")}
        << "57"
        << "2.0 可以更新"
        << "https://example.com/first";
}

void TestUpdateViewModel::latestRelease() {
    QFETCH(UpdateFeedItems, items);
    QFETCH(QString, runningBuild);
    QFETCH(QString, statusText);
    QFETCH(QString, url);

    auto vm = model(QStringLiteral("1.9"), runningBuild);
    QSignalSpy finished(vm.get(), &UpdateViewModel::checkFinished);
    vm->checkNow();
    m_feed->finish(items);
    QCOMPARE(vm->statusText(), statusText);
    QCOMPARE(finished.count(), 1);
    // The signal carries the new status, and the model must already hold that same status by the
    // time the check has ended.
    QCOMPARE(finished[0][0].value<UpdateStatus>(), vm->status());
    QCOMPARE(vm->availableItem().has_value(), !url.isEmpty());
    // Nothing has been dismissed, so the notice shows whatever is available, including nothing.
    QCOMPARE(vm->noticeItem(), vm->availableItem());
    if (!url.isEmpty())
        QCOMPARE(vm->availableItem()->downloadURL, QUrl(url));
}

// Many error codes share a few texts: lost connections, time-outs and unreachable servers have
// their own, and the remaining codes here, TLS and refused redirects, fall back to a general one.
// Of the feed errors, only an HTTP status puts its number into the text.
void TestUpdateViewModel::failures_data() {
    QTest::addColumn<UpdateFetchFailure>("failure");
    QTest::addColumn<QString>("statusText");

    const auto network = [](QNetworkReply::NetworkError code) {
        return UpdateFetchFailure(UpdateNetworkError{code, QStringLiteral("detail")});
    };
    QTest::newRow("500") << UpdateFetchFailure(UpdateFeedError::httpStatus(500))
                         << "检查失败：服务器返回 500";
    QTest::newRow("malformed") << UpdateFetchFailure(UpdateFeedError::malformed(QStringLiteral("line 3")))
                               << "检查失败：更新清单读不懂";
    QTest::newRow("empty") << UpdateFetchFailure(UpdateFeedError::empty()) << "检查失败：更新清单是空的";
    QTest::newRow("offline") << network(QNetworkReply::TemporaryNetworkFailureError) << "检查失败：网络不通";
    QTest::newRow("connection lost") << network(QNetworkReply::RemoteHostClosedError) << "检查失败：网络不通";
    QTest::newRow("timeout") << network(QNetworkReply::TimeoutError) << "检查失败：网络超时";
    QTest::newRow("unknown host") << network(QNetworkReply::HostNotFoundError) << "检查失败：连不上服务器";
    QTest::newRow("refused") << network(QNetworkReply::ConnectionRefusedError) << "检查失败：连不上服务器";
    QTest::newRow("TLS") << network(QNetworkReply::SslHandshakeFailedError) << "检查失败：网络错误";
    QTest::newRow("downgrade refused")
        << network(QNetworkReply::InsecureRedirectError) << "检查失败：网络错误";
}

void TestUpdateViewModel::failures() {
    QFETCH(UpdateFetchFailure, failure);
    QFETCH(QString, statusText);

    test::LogCapture log;
    auto vm = model();
    vm->checkNow();
    m_feed->finish(failure);
    QCOMPARE(vm->status().kind(), UpdateStatus::Kind::failed);
    QCOMPARE(vm->statusText(), statusText);
    QVERIFY(!vm->availableItem());
    QCOMPARE(log.lines().size(), 1);
    // Only the start of the line is fixed, so further detail may follow the status text in the log
    // without appearing in the status itself.
    QVERIFY(log.lines()[0].startsWith(QStringLiteral("[UpdateViewModel] ") + statusText));
    // A failed check is retried at the next tick.
    QVERIFY(!m_defaults->value(UpdateKeys::lastCheckDate).isValid());
    QVERIFY(vm->isDue());
}

void TestUpdateViewModel::dismissalPersistsPerVersion() {
    {
        auto vm = model();
        vm->dismissNotice(); // nothing available: nothing to dismiss
        QVERIFY(!m_defaults->value(UpdateKeys::dismissedVersion).isValid());
        vm->checkNow();
        m_feed->finish(UpdateFeedItems{item(QStringLiteral("1.10.0"))});
        QCOMPARE(vm->noticeItem()->version, QStringLiteral("1.10.0"));
        // The spy is attached after the release was found, so the one signal it counts comes from
        // the dismissal.
        QSignalSpy dismissedChanged(vm.get(), &UpdateViewModel::isNoticeDismissedChanged);
        vm->dismissNotice();
        QCOMPARE(dismissedChanged.count(), 1);
        QVERIFY(vm->isNoticeDismissed());
        QVERIFY(!vm->noticeItem());
        // Dismissing hides the notice only; the release stays available and the status text still
        // offers it.
        QCOMPARE(vm->availableItem()->version, QStringLiteral("1.10.0"));
    }

    // After a restart the same version stays hidden; a newer one shows again.
    m_defaults = settingsIn(m_file);
    auto vm = model();
    vm->checkNow();
    m_feed->finish(UpdateFeedItems{item(QStringLiteral("1.10.0"))});
    QVERIFY(vm->isNoticeDismissed());
    QVERIFY(!vm->noticeItem());
    QCOMPARE(vm->statusText(), QStringLiteral("1.10.0 可以更新"));

    vm->checkNow();
    // What is stored is the dismissed version, 1.10.0. The feed still lists it, but the newest
    // item is now 1.11.0, which does not match, so the notice returns.
    m_feed->finish(UpdateFeedItems{item(QStringLiteral("1.10.0")), item(QStringLiteral("1.11.0"))});
    QVERIFY(!vm->isNoticeDismissed());
    QCOMPARE(vm->noticeItem()->version, QStringLiteral("1.11.0"));
}

void TestUpdateViewModel::cancelledCheckRestoresTheStatus() {
    auto vm = model();
    vm->checkNow();
    // The first check has no earlier outcome to go back to, so a cancellation leads to idle and
    // not to a failure.
    m_feed->finish(UpdateFetchFailure(UpdateFetchCancelled{}));
    QCOMPARE(vm->status(), UpdateStatus::idle());

    vm->checkNow();
    m_feed->finish(UpdateFeedItems{item(QStringLiteral("1.0"))});
    vm->checkNow();
    QCOMPARE(m_feed->started(), 3);
    m_feed->finish(UpdateFetchFailure(UpdateFetchCancelled{}));
    // This time there was a result before the cancelled check, and exactly that status must come
    // back.
    QCOMPARE(vm->status(), UpdateStatus::upToDate());

    // Not stuck: the next check starts.
    vm->checkNow();
    QCOMPARE(m_feed->started(), 4);
}

void TestUpdateViewModel::lastCheckIsShownAfterARestart_data() {
    QTest::addColumn<UpdateFetchResult>("result");
    QTest::addColumn<QString>("statusText");

    // The values are chosen to strain storage: Chinese text, commas and quotes inside a note, a
    // space and a comma in the address. A settings file gives some of these characters a meaning
    // of its own, so poor escaping would show as a changed item.
    UpdateFeedItem release{QStringLiteral("2.0"),
                           QStringLiteral("60"),
                           {QStringLiteral("- 修复跨年时的节气显示"), QStringLiteral("a, b \"quoted\"")},
                           QUrl(QStringLiteral("https://example.com/tembrel 2.0.tar.gz?a=1,2")),
                           start.addDays(-2)};
    QTest::newRow("available") << UpdateFetchResult(UpdateFeedItems{release}) << "2.0 可以更新";
    QTest::newRow("up to date") << UpdateFetchResult(UpdateFeedItems{item(QStringLiteral("1.0"))})
                                << "1.9 已是最新版本";
    QTest::newRow("failed") << UpdateFetchResult(UpdateFetchFailure(UpdateFeedError::httpStatus(500)))
                            << "检查失败：服务器返回 500";
}

void TestUpdateViewModel::lastCheckIsShownAfterARestart() {
    QFETCH(UpdateFetchResult, result);
    QFETCH(QString, statusText);
    // Kept outside the block so that the status outlives the first model and can be compared in
    // full, with notes, address and date, to what the second one loads.
    UpdateStatus before;
    {
        auto vm = model();
        vm->checkNow();
        m_feed->finish(result);
        before = vm->status();
        QCOMPARE(vm->lastCheckedAt(), std::optional(start));
    }

    // A new run, on a store read afresh from the file, ten minutes later.
    m_defaults = settingsIn(m_file);
    m_now = start.addSecs(600);
    // Starts capturing before the model is built, because the kept result is read during
    // construction. Showing an old failure again must not log it again.
    test::LogCapture log;
    auto vm = model();
    QCOMPARE(vm->status(), before);
    QCOMPARE(vm->statusText(), statusText);
    // The time shown is that of the check, not the later time of the restart.
    QCOMPARE(vm->lastCheckedAt(), std::optional(start));
    QCOMPARE(vm->noticeItem(), vm->availableItem());
    QCOMPARE(m_feed->started(), 1); // nothing was checked to show it
    QVERIFY(log.lines().isEmpty());
}

void TestUpdateViewModel::keptReleaseOlderThanTheRunningOneIsUpToDate() {
    {
        auto vm = model(QStringLiteral("1.9"));
        vm->checkNow();
        m_feed->finish(UpdateFeedItems{item(QStringLiteral("2.0"))});
        vm->dismissNotice();
    }
    // 2.0 was installed meanwhile; a dismissed version that is still newer stays hidden.
    QCOMPARE(model(QStringLiteral("2.0"))->status(), UpdateStatus::upToDate());
    QCOMPARE(model(QStringLiteral("2.0"))->statusText(), QStringLiteral("2.0 已是最新版本"));
    // Going back to 1.9 still finds 2.0 as available, so the two models before it have not
    // rewritten the kept record.
    auto older = model(QStringLiteral("1.9"));
    QCOMPARE(older->availableItem()->version, QStringLiteral("2.0"));
    QVERIFY(older->isNoticeDismissed());
    QVERIFY(!older->noticeItem());
}

void TestUpdateViewModel::nextCheckReplacesTheKeptOne() {
    {
        auto vm = model();
        vm->checkNow();
        m_feed->finish(UpdateFeedItems{item(QStringLiteral("2.0"))});
    }
    m_defaults = settingsIn(m_file);
    // An hour later, so that the time of the old check and that of the new one can be told apart
    // below.
    m_now = start.addSecs(3600);
    {
        auto vm = model();
        QCOMPARE(vm->statusText(), QStringLiteral("2.0 可以更新"));
        // A cancelled check learns nothing and keeps what was kept.
        vm->checkNow();
        m_feed->finish(UpdateFetchFailure(UpdateFetchCancelled{}));
        QCOMPARE(vm->statusText(), QStringLiteral("2.0 可以更新"));
        QCOMPARE(vm->lastCheckedAt(), std::optional(start));
        vm->checkNow();
        m_feed->finish(UpdateFetchFailure(UpdateNetworkError{QNetworkReply::TimeoutError, QString()}));
        // A failed check does count as the last one and moves the time shown. The date that
        // decides when the next check is due is stored separately, and a failure leaves it alone,
        // as failures() verifies.
        QCOMPARE(vm->lastCheckedAt(), std::optional(start.addSecs(3600)));
    }
    m_defaults = settingsIn(m_file);
    auto vm = model();
    // The failure has taken the place of the kept release, so after the restart 2.0 is neither
    // offered nor shown as a notice.
    QCOMPARE(vm->statusText(), QStringLiteral("检查失败：网络超时"));
    QVERIFY(!vm->noticeItem());
    QCOMPARE(vm->lastCheckedAt(), std::optional(start.addSecs(3600)));
}

// The rows go from values that are no JSON object at all to records with a single bad or missing
// field. In the later rows the time is valid, so it is the named field that must get the whole
// record refused.
void TestUpdateViewModel::damagedKeptCheckIsIgnored_data() {
    QTest::addColumn<QVariant>("stored");
    const auto record = [](const QString& json) { return QVariant(json); };
    QTest::newRow("not JSON") << record(QStringLiteral("available 2.0"));
    QTest::newRow("a list") << record(QStringLiteral("[]"));
    QTest::newRow("a number") << QVariant(5);
    QTest::newRow("no time") << record(QStringLiteral("{\"outcome\":\"upToDate\"}"));
    QTest::newRow("time not a time") << record(
        QStringLiteral("{\"checkedAt\":\"yesterday\",\"outcome\":\"upToDate\"}"));
    QTest::newRow("unknown outcome") << record(
        QStringLiteral("{\"checkedAt\":\"2025-03-04T01:30:00Z\",\"outcome\":\"maybe\"}"));
    QTest::newRow("failed without reason")
        << record(QStringLiteral("{\"checkedAt\":\"2025-03-04T01:30:00Z\",\"outcome\":\"failed\"}"));
    QTest::newRow("release without version")
        << record(QStringLiteral("{\"checkedAt\":\"2025-03-04T01:30:00Z\",\"outcome\":\"available\","
                                 "\"item\":{\"downloadURL\":\"https://example.com/t\"}}"));
    // The address rule for feeds holds for the store as well: a record edited by hand must not
    // lead the download button to a local file.
    QTest::newRow("download from a file")
        << record(QStringLiteral("{\"checkedAt\":\"2025-03-04T01:30:00Z\",\"outcome\":\"available\","
                                 "\"item\":{\"version\":\"2.0\",\"downloadURL\":\"file:///bin/sh\"}}"));
    // Version and address are good here, yet one note of the wrong type rejects the entire record
    // instead of just that note.
    QTest::newRow("notes not texts") << record(QStringLiteral(
        "{\"checkedAt\":\"2025-03-04T01:30:00Z\",\"outcome\":\"available\","
        "\"item\":{\"version\":\"2.0\",\"downloadURL\":\"https://example.com/t\",\"notes\":[1]}}"));
}

void TestUpdateViewModel::damagedKeptCheckIsIgnored() {
    QFETCH(QVariant, stored);
    m_defaults->setValue(UpdateKeys::lastCheckResult, stored);
    m_defaults = settingsIn(m_file);
    test::LogCapture log;
    auto vm = model();
    QCOMPARE(vm->status(), UpdateStatus::idle());
    QCOMPARE(vm->lastCheckedAt(), std::nullopt);
    // Exactly one line is logged, although the model falls back to idle as if nothing had been
    // stored.
    QCOMPARE(log.lines(), QStringList{QStringLiteral("[UpdateViewModel] 上次检查的结果读不懂，已忽略")});
    // Nothing is lost: the record is replaced only by the next check.
    QCOMPARE(m_defaults->value(UpdateKeys::lastCheckResult), stored);
}

// performCheck() does not wait for a running check as checkNow() does: it cancels that one and
// starts its own. The fake feed leaves the cancelled fetch open, so its result can still arrive
// late, and the test shows that it is then ignored.
void TestUpdateViewModel::newerCheckSupersedesTheRunningOne() {
    auto vm = model();
    QSignalSpy finished(vm.get(), &UpdateViewModel::checkFinished);
    vm->checkNow();
    vm->performCheck();
    QCOMPARE(m_feed->cancels(), 1);

    m_feed->finish(UpdateFeedItems{item(QStringLiteral("5.0"))}); // the superseded one
    // The late result carries the higher version 5.0, yet it must not end the check, send a signal
    // or store a date.
    QVERIFY(vm->isChecking());
    QCOMPARE(finished.count(), 0);
    QVERIFY(!m_defaults->value(UpdateKeys::lastCheckDate).isValid());

    // finish() takes the oldest open fetch, which is now the second one, so this result counts.
    m_feed->finish(UpdateFeedItems{item(QStringLiteral("2.0"))});
    QCOMPARE(vm->availableItem()->version, QStringLiteral("2.0"));
    QCOMPARE(finished.count(), 1);
}

void TestUpdateViewModel::opensOnlyWebAddresses_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");

    QTest::newRow("https") << "https://example.com/tembrel-2.0.tar.gz" << true;
    QTest::newRow("http") << "http://example.com/tembrel-2.0.tar.gz" << true;
    QTest::newRow("upper-case scheme") << "HTTPS://example.com/x" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    // A scheme of its own could start another program with the rest of the address as input. Only
    // http and https are accepted, in either case of letters, not everything except a few known
    // schemes.
    QTest::newRow("custom scheme") << "tembrel-helper://run?cmd=rm" << false;
    QTest::newRow("ftp") << "ftp://example.com/x" << false;
    QTest::newRow("relative") << "tembrel-2.0.tar.gz" << false;
}

void TestUpdateViewModel::opensOnlyWebAddresses() {
    QFETCH(QString, url);
    QFETCH(bool, opened);

    test::LogCapture log;
    auto vm = model();
    QList<QUrl> handedOver;
    // Takes the place of the real opener, so no browser starts and the test sees which addresses
    // got through. It returns true, the answer for a page that was opened.
    vm->setUrlOpener([&handedOver](const QUrl& u) {
        handedOver.append(u);
        return true;
    });
    QCOMPARE(vm->openDownloadPage(item(QStringLiteral("2.0"), {}, url)), opened);
    QCOMPARE(handedOver.size(), opened ? 1 : 0);
    // A refused address leaves one line in the log, and the opener is not called for it.
    QCOMPARE(log.lines().size(), opened ? 0 : 1);
}

void TestUpdateViewModel::checksAgainstARealServer_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("statusText");

    QTest::newRow("feed") << 200 << "1.10.0 可以更新";
    QTest::newRow("server error") << 500 << "检查失败：服务器返回 500";
}

void TestUpdateViewModel::checksAgainstARealServer() {
    QFETCH(int, status);
    QFETCH(QString, statusText);

    QFile feed(QStringLiteral(TEMBREL_UPDATE_FEEDS "/appcast.xml"));
    QVERIFY(feed.open(QIODevice::ReadOnly));
    LocalHttpServer server;
    // The body is the same valid feed for both rows, so with status 500 the status has to win over
    // a body that could be read.
    server.serve("/appcast.xml", {status, feed.readAll(), LocalHttpServer::Behaviour::answer, {}});

    // The fetch function and the clock are passed empty, so the model has to use its own network
    // fetch and the system time. The server is declared first and is therefore destroyed after the
    // model.
    UpdateViewModel vm(QUrl(server.baseUrl() + QStringLiteral("/appcast.xml")), {}, m_defaults, {},
                       QStringLiteral("1.9"), QStringLiteral("1"));
    QSignalSpy finished(&vm, &UpdateViewModel::checkFinished);
    vm.checkNow();
    // wait() runs the event loop until the signal arrives and gives false after 10 seconds. The
    // spy has to exist before checkNow(), or an early signal could be missed.
    QVERIFY(finished.wait(10000));
    QCOMPARE(vm.statusText(), statusText);
}

QTEST_GUILESS_MAIN(TestUpdateViewModel)
#include "TestUpdateViewModel.moc"
