/*
 * Drives CalendarEvents from end to end: subscriptions go into a real store, feeds come from an
 * HTTP server in this process or from a watched file, and the tests look at occurrences, status,
 * cached copies and the log. The usual path is to serve a response, subscribe, start, wait until
 * idle and compare the titles of March 2025. open() builds the store, the downloader and the
 * events over the test's folder; calling it again plays a restart, where only what lies on disk
 * survives. The events object is built on the other two, so it has to go before them.
 */
#include "FeedFixtures.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "TestData.h"
#include "events/CalendarEvents.h"
#include "events/FeedCache.h"
#include "update/HttpDownloader.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>

using namespace std::chrono_literals;
using namespace tembrel;
using test::feedFile;
using test::LocalHttpServer;

namespace {

// An all-day event on a yyyyMMdd date. The title goes in unescaped and doubles as the UID, so it
// must hold no comma, semicolon, backslash or line break.
QByteArray oneEvent(const QByteArray& title, const QByteArray& date) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tembrel tests//x//EN\r\nBEGIN:VEVENT\r\nUID:" +
           title + "@tembrel.test\r\nDTSTART;VALUE=DATE:" + date + "\r\nSUMMARY:" + title +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// The last field is left empty; it carries the target in the redirect row below.
LocalHttpServer::Response ok(const QByteArray& body) {
    return {200, body, LocalHttpServer::Behaviour::answer, {}};
}

// Keeps the order of the list, so comparing titles also checks how the occurrences are sorted.
QStringList titles(const std::vector<EventOccurrence>& list) {
    QStringList out;
    for (const EventOccurrence& o : list)
        out << o.title;
    return out;
}

// The March 2025 occurrences of weekly-meeting.ics.
const QStringList march{"周会", "周会", "周会（改到周三）", "周会"};

} // namespace

class TestCalendarEvents : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<HttpDownloader> m_downloader;
    std::unique_ptr<SubscriptionStore> m_store;
    // Declared after the objects it is built on, so plain member destruction also ends it before
    // them.
    std::unique_ptr<CalendarEvents> m_events;
    QString m_folder;

    // An address with a secret in its path and query, as the services hand them out.
    QString secretAddress(const QString& path = QStringLiteral("/private-8c2f/cal.ics")) const {
        // The path and the query each hold a distinct marker, and the failure test searches the
        // log for both.
        return m_server->baseUrl() + path + QStringLiteral("?token=s3cr3t");
    }

    void open(HttpDownloader::Timeouts timeouts = {2000ms, 3000ms}) {
        // The old events object goes first because the store and the downloader it was given are
        // replaced next. The server and the folder stay, so the new objects meet the same
        // addresses and files.
        m_events.reset();
        m_store = std::make_unique<SubscriptionStore>(m_folder + QStringLiteral("/config"));
        m_downloader = std::make_unique<HttpDownloader>(timeouts);
        m_events = std::make_unique<CalendarEvents>(*m_store, *m_downloader);
    }

    void waitUntilIdle() {
        // Runs the event loop while it waits, so downloads and signals go on. Ten seconds lie well
        // beyond the default timeouts, so a request that times out still ends within the wait.
        QVERIFY(QTest::qWaitFor([&] { return m_events->isIdle(); }, 10000));
    }

    QString subscribe(const QString& address) {
        // The store answers with either the new subscription or the text of a refusal. The id
        // returned here is the key for status() and for the cached copy.
        const auto result = m_store->add(address);
        if (const auto* refusal = std::get_if<QString>(&result))
            qFatal("refused: %s", qPrintable(*refusal));
        return std::get<CalendarSubscription>(result).id;
    }

    QStringList marchTitles() const {
        // Both days are included, as the query for a single day in theStoreDecidesWhatShows relies
        // on.
        return titles(m_events->occurrences(QDate(2025, 3, 1), QDate(2025, 3, 31)));
    }

private Q_SLOTS:
    void init() {
        // The function name and the data tag together give each row its own folder, so no row
        // finds the copies of another.
        m_folder = test::freshTestFolder(QString::fromLatin1(QTest::currentTestFunction()) +
                                         QString::fromLatin1(QTest::currentDataTag()));
        // QStandardPaths reads this variable on Linux. It is set before open(), so the cache lies
        // in the test's folder and the user's own stays untouched.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_folder + QStringLiteral("/cache")));
        m_server = std::make_unique<LocalHttpServer>();
        open();
    }

    void cleanup() {
        // Users go before what they use: first the events, then the downloader and the store, and
        // last the server that the downloads talk to.
        m_events.reset();
        m_downloader.reset();
        m_store.reset();
        m_server.reset();
    }

    // The first refresh reads the feed, keeps a private copy and takes the feed's name; the next
    // one asks whether it changed, and an unchanged feed is not read again.
    void refreshesAskWhetherTheFeedChanged() {
        m_server->serve("/private-8c2f/cal.ics?token=s3cr3t", ok(feedFile("weekly-meeting.ics")));
        m_server->addHeader("/private-8c2f/cal.ics?token=s3cr3t", "ETag: \"v1\"");
        m_server->addHeader("/private-8c2f/cal.ics?token=s3cr3t",
                            "Last-Modified: Mon, 03 Mar 2025 08:00:00 GMT");
        const QString id = subscribe(secretAddress());
        m_events->start();
        waitUntilIdle();
        QCOMPARE(marchTitles(), march);
        QCOMPARE(m_store->find(id)->name, QStringLiteral("工作"));
        const CalendarEvents::Status first = m_events->status(id);
        QVERIFY(first.hasCopy);
        QCOMPARE(first.eventCount, 4);
        QVERIFY(first.state.error.isEmpty());
        QCOMPARE(first.state.etag, QByteArray("\"v1\""));
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(FeedCache::folder() + u'/' + id + ".ics").constData(), &info) == 0);
        // The mask drops the file type bits; 0600 lets only the owner read a calendar that may be
        // private.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        // Nothing was held before the first request, so there was no tag to send. The recorded
        // lines keep their carriage return, which makes the comparison cover the whole header
        // value.
        QVERIFY(!m_server->lastRequestHeaders().contains("If-None-Match: \"v1\"\r"));

        // The 304 has no body, so the titles checked after it can only come from the copy already
        // held.
        m_server->serve("/private-8c2f/cal.ics?token=s3cr3t",
                        {304, {}, LocalHttpServer::Behaviour::answer, {}});
        QSignalSpy changed(m_events.get(), &CalendarEvents::eventsChanged);
        // Lets the millisecond clock move on, since checkedMsecs must be strictly greater below;
        // two refreshes within one millisecond would compare equal.
        QTest::qWait(5);
        m_events->refreshAll();
        waitUntilIdle();
        const QList<QByteArray> asked = m_server->lastRequestHeaders();
        QVERIFY(asked.contains("If-None-Match: \"v1\"\r"));
        QVERIFY(asked.contains("If-Modified-Since: Mon, 03 Mar 2025 08:00:00 GMT\r"));
        QVERIFY(std::none_of(asked.begin(), asked.end(),
                             [](const QByteArray& h) { return h.startsWith("Referer"); }));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(marchTitles(), march);
        // An unchanged feed moves the time of the last check but not that of the last update.
        QVERIFY(m_events->status(id).state.checkedMsecs > first.state.checkedMsecs);
        QCOMPARE(m_events->status(id).state.updatedMsecs, first.state.updatedMsecs);

        // A server that sends the same feed again in full.
        m_server->serve("/private-8c2f/cal.ics?token=s3cr3t", ok(feedFile("weekly-meeting.ics")));
        m_events->refreshAll();
        waitUntilIdle();
        // The spy was never cleared, so this zero covers the 304 as well as the full answer.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_events->status(id).state.updatedMsecs, first.state.updatedMsecs);
    }

    // A refresh that fails, or brings something that is no calendar, keeps the copy held, records
    // why for the user and logs it without the address's secret.
    void failuresKeepTheLastGoodCopy_data() {
        QTest::addColumn<LocalHttpServer::Response>("response");
        QTest::addColumn<QString>("error");
        QTest::newRow("server error")
            << LocalHttpServer::Response{503, "busy", LocalHttpServer::Behaviour::answer, {}}
            << "服务器出错（HTTP 503）";
        QTest::newRow("address revoked")
            << LocalHttpServer::Response{404, "gone", LocalHttpServer::Behaviour::answer, {}}
            << "服务器上没有这个日历（HTTP 404）";
        QTest::newRow("a login page")
            << ok("<html><body>Please sign in</body></html>") << "无法识别日历内容：内容不是 iCalendar 日历";
        // One byte over maxFeedBytes is the smallest body that must be refused.
        QTest::newRow("over 20 MiB") << ok(QByteArray(FeedCache::maxFeedBytes + 1, 'x'))
                                     << "日历超过 20 MiB，未下载";
        QTest::newRow("silent server")
            << LocalHttpServer::Response{200, {}, LocalHttpServer::Behaviour::silent, {}}
            << "服务器没有及时回应";
        QTest::newRow("cut short") << LocalHttpServer::Response{200,
                                                                "BEGIN:VCALENDAR",
                                                                LocalHttpServer::Behaviour::cutShort,
                                                                {}}
                                   << "服务器中途断开了连接";
        // Another host name for the same server: the secret would travel on with the redirect.
        QTest::newRow("redirect to another host")
            << LocalHttpServer::Response{302,
                                         {},
                                         LocalHttpServer::Behaviour::answer,
                                         "http://localhost/stolen.ics"}
            << "服务器要求的跳转会带走地址中的密钥或不再加密，已拒绝";
    }
    void failuresKeepTheLastGoodCopy() {
        QFETCH(LocalHttpServer::Response, response);
        QFETCH(QString, error);
        // Shorter timeouts than those from init() let the silent server row fail soon. This
        // replaces the store, so it has to come before subscribe().
        open({400ms, 1500ms});
        const QByteArray path = "/private-8c2f/cal.ics?token=s3cr3t";
        m_server->serve(path, ok(feedFile("weekly-meeting.ics")));
        const QString id = subscribe(secretAddress());
        m_events->start();
        waitUntilIdle();
        QCOMPARE(marchTitles(), march);
        // The bytes on disk before the failure; comparing them later shows that a failed refresh
        // does not overwrite the file.
        const QByteArray cached = FeedCache::readFeed(id).value_or("none");

        m_server->serve(path, response);
        // Capture starts after the good refresh, so the line count at the end covers only the
        // failing ones.
        test::LogCapture log;
        m_events->refresh(id);
        waitUntilIdle();
        QCOMPARE(m_events->status(id).state.error, error);
        QVERIFY(m_events->status(id).hasCopy);
        QCOMPARE(marchTitles(), march);
        QCOMPARE(FeedCache::readFeed(id).value_or("none"), cached);
        // Of the address only the server part may be logged; an ellipsis stands for the path and
        // the query.
        const QString shown = QStringLiteral("%1/…").arg(m_server->baseUrl());
        QVERIFY2(log.contains(QStringLiteral("[Calendars] 刷新 %1 失败：%2").arg(shown, error)),
                 qPrintable(log.lines().join(u'\n')));
        QVERIFY(!log.lines().join(u'\n').contains(u"s3cr3t"));
        QVERIFY(!log.lines().join(u'\n').contains(u"private-8c2f"));
        QVERIFY(!m_server->requests().contains(QStringLiteral("/stolen.ics")));
        // Later refreshes fail the same way without a new line.
        m_events->refresh(id);
        waitUntilIdle();
        QCOMPARE(log.lines().size(), 1);
    }

    // Without the network the copy from the last good refresh is there from the start.
    void theCachedCopyServesOffline() {
        m_server->serve("/private-8c2f/cal.ics?token=s3cr3t", ok(feedFile("weekly-meeting.ics")));
        const QString id = subscribe(secretAddress());
        m_events->start();
        waitUntilIdle();
        m_server.reset(); // nothing listens any more
        // Plays a restart: the new objects know only the subscription and the copy that lie in the
        // folder.
        open();
        // Building the objects loads nothing yet; the copy is read once start() runs.
        QVERIFY(m_events->occurrences(QDate(2025, 3, 1), QDate(2025, 3, 31)).empty());
        m_events->start();
        waitUntilIdle();
        QCOMPARE(marchTitles(), march);
        // The refresh at start still fails and is recorded, without hiding the events from the
        // copy.
        QCOMPARE(m_events->status(id).state.error, QStringLiteral("服务器拒绝连接"));
    }

    // A local file is read again whenever it changes; when it goes, its last copy stays.
    void localFilesAreWatched() {
        // The Chinese file name also checks that paths outside ASCII survive the store and the
        // watcher.
        const QString path = m_folder + QStringLiteral("/calendars/家庭.ics");
        QVERIFY(test::writeTestFile(path, oneEvent("Picnic", "20250302")));
        const QString id = subscribe(path);
        m_events->start();
        waitUntilIdle();
        QCOMPARE(marchTitles(), QStringList{"Picnic"});

        QSignalSpy changed(m_events.get(), &CalendarEvents::eventsChanged);
        QVERIFY(test::writeTestFile(path, oneEvent("Concert", "20250305")));
        // Waits for the result and not for idle: until the watcher reports the change the object
        // is still idle, so waitUntilIdle() could return at once.
        QVERIFY(QTest::qWaitFor([&] { return marchTitles() == QStringList{"Concert"}; }, 5000));
        QVERIFY(!changed.isEmpty());

        QVERIFY(QFile::remove(path));
        // The error is awaited for the same reason, since removal is noticed only some time after
        // the file is gone.
        QVERIFY(QTest::qWaitFor([&] { return !m_events->status(id).state.error.isEmpty(); }, 5000));
        waitUntilIdle();
        QCOMPARE(m_events->status(id).state.error, QStringLiteral("文件不存在"));
        QCOMPARE(marchTitles(), QStringList{"Concert"});
    }

    // Hidden calendars show nothing, the frame is the store's, and a removed calendar leaves no
    // copy behind.
    void theStoreDecidesWhatShows() {
        m_server->serve("/ny.ics", ok(feedFile("new-york-evening.ics")));
        m_server->serve("/work.ics", ok(feedFile("weekly-meeting.ics")));
        const QString newYork = subscribe(m_server->baseUrl() + QStringLiteral("/ny.ics"));
        const QString work = subscribe(m_server->baseUrl() + QStringLiteral("/work.ics"));
        m_events->start();
        waitUntilIdle();
        // Evening in New York is already the next day in China: 20:00 on 15 January there is 09:00
        // on the 16th.
        const auto chinaDays = m_events->occurrences(QDate(2025, 1, 16), QDate(2025, 1, 16));
        QCOMPARE(titles(chinaDays), QStringList{"和纽约开会"});
        QVERIFY(m_store->setUseLocalTime(true));
        // Needs a process time zone in which the event falls on another day; on a machine set to
        // China's time it would stay on the 16th.
        QVERIFY(m_events->occurrences(QDate(2025, 1, 16), QDate(2025, 1, 16)).empty());

        QSignalSpy changed(m_events.get(), &CalendarEvents::eventsChanged);
        QVERIFY(m_store->setHidden(work, true));
        QVERIFY(!changed.isEmpty());
        // The New York feed adds nothing to March, so an empty list means the work calendar is
        // hidden.
        QVERIFY(marchTitles().isEmpty());
        QVERIFY(m_store->setHidden(work, false));
        // There is no wait before this, so showing a calendar again must not depend on a new
        // download.
        QCOMPARE(marchTitles(), march);

        QVERIFY(m_store->remove(work));
        QVERIFY(marchTitles().isEmpty());
        QVERIFY(!FeedCache::readFeed(work));
        // Removal must delete only the copy of the calendar removed.
        QVERIFY(FeedCache::readFeed(newYork));
    }

    // Quitting while a feed downloads or is read: nothing runs on into the gone object.
    void destroyedWhileRefreshing() {
        // This address never answers while the other answers in full, so one download is still
        // open when the objects go, and the other feed may be in the middle of being read.
        m_server->serve("/slow.ics", {200, {}, LocalHttpServer::Behaviour::silent, {}});
        m_server->serve("/work.ics", ok(feedFile("weekly-meeting.ics")));
        subscribe(m_server->baseUrl() + QStringLiteral("/slow.ics"));
        subscribe(m_server->baseUrl() + QStringLiteral("/work.ics"));
        m_events->start();
        // Both requests must have reached the server first, or there would be nothing under way to
        // interrupt.
        QVERIFY(QTest::qWaitFor([&] { return m_server->requests().size() == 2; }, 5000));
        m_events.reset();
        m_downloader.reset(); // completes the silent download as cancelled
        // Runs the event loop briefly so that callbacks still queued are delivered here; one that
        // touched the destroyed object would show up as a crash.
        QTest::qWait(20);
    }

    // A calendar added while the application runs is fetched at once.
    void addedCalendarsAreFetched() {
        // Started with an empty store, so only the later addition can set off the download.
        m_events->start();
        m_server->serve("/work.ics", ok(feedFile("weekly-meeting.ics")));
        subscribe(m_server->baseUrl() + QStringLiteral("/work.ics"));
        // The wait begins right after the addition, so the refresh must already count as under way
        // when add() returns; otherwise isIdle() would hold at once and the titles would be
        // missing.
        waitUntilIdle();
        QCOMPARE(marchTitles(), march);
    }
};

// No fonts or windows are involved, so a core application is enough; its event loop serves the
// sockets and the file watcher.
QTEST_GUILESS_MAIN(TestCalendarEvents)
#include "TestCalendarEvents.moc"
