/*
 * Runs CalendarDataService::bootstrap against an HTTP server on this machine and a cache folder of
 * the test's own, then checks four traces: the days in memory, the cache files, the requests the
 * server saw and the lines logged. A test first seeds the cache and registers replies, then builds
 * a service with makeService and runs it through bootstrapAndWait, which turns the event loop
 * until the completion arrives. Years are relative to the current one, except where a test
 * installs a clock of its own. init and cleanup rebuild and drop the shared server and downloader
 * around each test and each data row.
 */
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "ManualClock.h"
#include "TestData.h"
#include "model/CalendarDataService.h"
#include "model/Clock.h"
#include "model/DataCache.h"
#include "model/HolidayRetry.h"
#include "update/NetworkHolidayDownloader.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThread>

using namespace std::chrono_literals;
using namespace tembrel;
using test::LocalHttpServer;

namespace {

// Gives the same instant however long a test waits, so the years a service derives from it cannot
// change midway.
class FixedClock final : public Clock {
public:
    explicit FixedClock(Date now) : m_now(now) {}
    Date now() const override { return m_now; }

private:
    Date m_now;
};

// A document as the dataset publishes it, keys it does not need included.
QByteArray document(int year, const std::vector<HolidayDay>& days) {
    // With no days the array stays empty but the "days" key is still written: that is the
    // placeholder document of a year not yet announced.
    QJsonArray array;
    for (const HolidayDay& day : days)
        array.append(QJsonObject{{"name", day.name}, {"date", day.date}, {"isOffDay", day.isOffDay}});
    // toJson() indents by default, so a space follows each colon. badDownloadsChangeNothing
    // searches for "isOffDay": false and "year": 2000 in exactly that form; compact output would
    // make its replacements match nothing.
    return QJsonDocument(
               QJsonObject{
                   {"$schema", "schema.json"}, {"year", year}, {"papers", QJsonArray()}, {"days", array}})
        .toJson();
}

// The month and day are pasted in unchanged, so they must be zero-padded: day(2025, "01-26") gives
// "2025-01-26".
QString day(int year, const char* monthDay) {
    return QStringLiteral("%1-%2").arg(year).arg(QLatin1String(monthDay));
}

// 春节: a make-up work day, then the first days off.
std::vector<HolidayDay> springFestival(int year) {
    // The tests rely on the 26th being a work day and the 28th and 29th being off, and the log
    // line about kept days counts these three entries.
    return {{"春节", day(year, "01-26"), false},
            {"春节", day(year, "01-28"), true},
            {"春节", day(year, "01-29"), true}};
}

// The last field is the redirect target, empty for a plain answer.
LocalHttpServer::Response ok(const QByteArray& body) {
    return {200, body, LocalHttpServer::Behaviour::answer, {}};
}

// Raw bytes, so a test can compare a file exactly; no value means nothing is stored for the year,
// which differs from an empty file.
std::optional<QByteArray> cached(int year) {
    return DataCache::read(DataCache::holidayFileName(year));
}

// Moves the file's modification time into the past and leaves its content alone. Call it after
// DataCache::write, since writing sets the time to now again.
void age(int year, double seconds) {
    QFile file(DataCache::fileURL(DataCache::holidayFileName(year)));
    // Setting a file time needs an open file. A failure ends the whole program, because a file
    // that stayed fresh would make the test check a different case.
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(qint64(-seconds)),
                          QFileDevice::FileModificationTime))
        qFatal("cannot age the cache file of %d", year);
}

} // namespace

// Qt Test runs each private slot as a test of its own, with the slot ending in _data supplying the
// rows for the one it is named after.
class TestHolidayBootstrap : public QObject {
    Q_OBJECT

    int m_year = 0;
    std::unique_ptr<LocalHttpServer> m_server;
    // Shared because each service made by makeService is handed it too. A test that wants other
    // timeouts replaces it before calling makeService; a service made earlier keeps the one it was
    // given.
    std::shared_ptr<NetworkHolidayDownloader> m_downloader;

    // Each call gives a service with empty memory over the same cache folder, so two calls in one
    // test act as two runs of the program. All settings are made before the first bootstrap.
    std::shared_ptr<CalendarDataService> makeService() {
        auto service = CalendarDataService::create();
        service->setUsesHolidayBundle(false); // the downloads alone; the bundle's own cases are the model's
        service->setBaseURL(m_server->baseUrl());
        service->setHolidayDownloader(m_downloader);
        return service;
    }

    // Runs one bootstrap to its completion; checks that it completes once, on the main thread.
    static void bootstrapAndWait(CalendarDataService& service,
                                 const std::function<void()>& rightAfterReturn = {}) {
        // Both variables are written by the callback, which runs while qWaitFor turns the event
        // loop below.
        int completions = 0;
        bool onMainThread = false;
        service.bootstrap([&] {
            ++completions;
            onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        // No event has been handled on this thread since bootstrap returned, so what this hook
        // sees was applied from the cache during the call and not from a download.
        if (rightAfterReturn)
            rightAfterReturn();
        // The limit is well above the downloader timeouts used here, so even a silent server leads
        // to a completion in time. A failed check returns from this helper only; the calling test
        // carries on, already marked as failed.
        QVERIFY(QTest::qWaitFor([&] { return completions > 0; }, 10000));
        // Leaves time for a wrong second completion to arrive before the count is compared.
        QTest::qWait(30);
        QCOMPARE(completions, 1);
        QVERIFY(onMainThread);
    }

    // Both replies hold the same holiday on the same month days, so a check on either year can use
    // the 26th, 28th or 29th of January.
    void serveBothYears() {
        m_server->serve(QStringLiteral("/%1.json").arg(m_year).toLatin1(),
                        ok(document(m_year, springFestival(m_year))));
        m_server->serve(QStringLiteral("/%1.json").arg(m_year + 1).toLatin1(),
                        ok(document(m_year + 1, springFestival(m_year + 1))));
    }

    // In ascending order; the requests may reach the server in either order, so sort them before
    // comparing with this list.
    QStringList bothYearPaths() const {
        return {QStringLiteral("/%1.json").arg(m_year), QStringLiteral("/%1.json").arg(m_year + 1)};
    }

private Q_SLOTS:
    // The function name plus the row's tag gives each data row its own folder. Without rows the
    // tag is null and adds nothing.
    void init() {
        test::useFreshCacheHome(QString::fromLatin1(QTest::currentTestFunction()) +
                                QString::fromLatin1(QTest::currentDataTag()));
        // Read once per test, so that replies, cache files and expectations all agree on the year.
        m_year = Date::now().year();
        m_server = std::make_unique<LocalHttpServer>();
        // The first limit is for a connection without data, the second for the whole download;
        // both end before bootstrapAndWait gives up.
        m_downloader =
            std::make_shared<NetworkHolidayDownloader>(NetworkHolidayDownloader::Timeouts{2000ms, 3000ms});
    }

    // Runs after failed tests as well. Resetting the clock matters because a FixedClock is a local
    // of its test, and the next init asks for the current date.
    void cleanup() {
        m_downloader.reset();
        m_server.reset();
        Clock::setCurrent(nullptr);
    }

    void firstRunDownloadsThisYearAndNext() {
        serveBothYears();
        const auto service = makeService();
        test::LogCapture log;
        bootstrapAndWait(*service);
        // Sorted because the two downloads are independent of each other.
        QStringList requests = m_server->requests();
        requests.sort();
        QCOMPARE(requests, bothYearPaths());
        QCOMPARE(service->holidayEntry(Date::from(m_year + 1, 1, 26)), (HolidayEntry{"春节", false}));
        QCOMPARE(service->holidayNameForDisplay(Date::from(m_year, 1, 28)), QStringLiteral("春节"));
        // Cached as the re-encoded document, without the keys the calendar does not use.
        QString error;
        // Decoding the stored file, rather than looking at the service, proves that the next run
        // could read it. An absent file becomes empty bytes and fails here with the decoder's
        // message.
        const auto stored = HolidayPayload::decode(cached(m_year).value_or(QByteArray()), &error);
        QVERIFY2(stored, qPrintable(error));
        QCOMPARE(stored->days, springFestival(m_year));
        QVERIFY(!cached(m_year)->contains("papers"));
        // A run in which everything succeeds logs nothing.
        QCOMPARE(log.lines(), QStringList());
    }

    void secondRunWithinADayAppliesTheCacheAndAsksNothing() {
        serveBothYears();
        bootstrapAndWait(*makeService());
        // Drops the two requests of the first run, so that the list checked at the end belongs to
        // the second run alone.
        m_server->clearRequests();
        const auto later = makeService(); // a new run: empty memory, the same cache
        bootstrapAndWait(*later, [&] {
            QCOMPARE(later->holidayEntry(Date::from(m_year, 1, 29)), (HolidayEntry{"春节", true}));
        });
        QCOMPARE(m_server->requests(), QStringList());
    }

    void anOldCacheFileIsShownAtOnceAndRefreshed() {
        // The old file has another name for the 28th than the served document, so the same lookup
        // tells which of the two is being shown.
        QVERIFY(DataCache::write(HolidayPayload{m_year, {{"旧", day(m_year, "01-28"), true}}}.encode(),
                                 DataCache::holidayFileName(m_year)));
        // One minute past the limit makes this year stale, while the next year is set one minute
        // short of it. Only the stale one may be requested.
        age(m_year, CalendarDataService::cacheTTL + 60);
        QVERIFY(DataCache::write(HolidayPayload{m_year + 1, springFestival(m_year + 1)}.encode(),
                                 DataCache::holidayFileName(m_year + 1)));
        age(m_year + 1, CalendarDataService::cacheTTL - 60); // still fresh
        serveBothYears();
        const auto service = makeService();
        bootstrapAndWait(*service, [&] {
            // The stale entry must already be visible here, before any reply can have been
            // handled.
            QCOMPARE(service->holidayEntry(Date::from(m_year, 1, 28)), (HolidayEntry{"旧", true}));
        });
        QCOMPARE(m_server->requests(), QStringList{QStringLiteral("/%1.json").arg(m_year)});
        QCOMPARE(service->holidayEntry(Date::from(m_year, 1, 28)), (HolidayEntry{"春节", true}));
        // The download also replaces the file, in the form encode() writes and not as the server
        // sent it.
        QCOMPARE(cached(m_year).value_or(QByteArray()),
                 (HolidayPayload{m_year, springFestival(m_year)}.encode()));
    }

    // What a full disk left behind before writes were checked: an empty file, fresh by its time.
    void aRecentFileThatDoesNotDecodeIsDownloadedAgain() {
        QVERIFY(DataCache::write(QByteArray(), DataCache::holidayFileName(m_year)));
        // The next year is valid and fresh, so the single request expected below can only come
        // from the undecodable file.
        QVERIFY(DataCache::write(HolidayPayload{m_year + 1, springFestival(m_year + 1)}.encode(),
                                 DataCache::holidayFileName(m_year + 1)));
        serveBothYears();
        const auto service = makeService();
        bootstrapAndWait(*service);
        QCOMPARE(m_server->requests(), QStringList{QStringLiteral("/%1.json").arg(m_year)});
        QCOMPARE(cached(m_year).value_or(QByteArray()),
                 (HolidayPayload{m_year, springFestival(m_year)}.encode()));
    }

    void aDocumentIsCachedUnderTheYearItStates() {
        // Stays within the calendar, whose last year is 2099: 2025 gives 2030, and 2096 gives 2099
        // instead of 2101.
        const int stated = std::min(m_year + 5, 2099);
        m_server->serve(QStringLiteral("/%1.json").arg(m_year).toLatin1(),
                        ok(document(stated, springFestival(stated))));
        const auto service = makeService();
        bootstrapAndWait(*service);
        // Nothing may be stored under the requested year, or a later run would take the other
        // year's days for this one's.
        QVERIFY(!cached(m_year));
        QVERIFY(cached(stated));
        QCOMPARE(service->holidayEntry(Date::from(stated, 1, 26)), (HolidayEntry{"春节", false}));
    }

    void badDownloadsChangeNothing_data() {
        QTest::addColumn<LocalHttpServer::Response>("response");
        QTest::addColumn<QString>("line"); // %1: the year; a trailing * matches any rest
        // Qt Test calls the data function before init(), so m_year is not yet set for this test.
        // The rows use 2000 in its place, and the test swaps in the real year.
        const QByteArray good = document(2000, springFestival(2000));
        QByteArray noIsOffDay = good;
        // All three days lose the key, but decoding stops at the first, hence days[0] in the
        // expected line.
        noIsOffDay.replace("\"isOffDay\": false", "\"offDay\": false");
        QTest::newRow("missing isOffDay")
            << ok(noIsOffDay)
            << R"([CalendarDataService] decode %1 error: days[0]: "isOffDay" is missing or not a boolean)";
        // QJsonObject writes its keys in sorted order, so "year" comes last and is cut off with
        // the second half. The line ends in * because the rest is the parser's own wording.
        QTest::newRow("truncated body")
            << ok(good.left(good.size() / 2)) << "[CalendarDataService] decode %1 error: *";
        QTest::newRow("HTML error page") << LocalHttpServer::Response{404,
                                                                      "<html><body>Not Found</body></html>",
                                                                      LocalHttpServer::Behaviour::answer,
                                                                      {}}
                                         << "[CalendarDataService] fetch %1 error: HTTP status 404";
        // The body would decode without trouble, so only the status can be what rejects it.
        QTest::newRow("server error carrying a good document")
            << LocalHttpServer::Response{500, good, LocalHttpServer::Behaviour::answer, {}}
            << "[CalendarDataService] fetch %1 error: HTTP status 500";
        QTest::newRow("redirect to a local file")
            << LocalHttpServer::Response{302, {}, LocalHttpServer::Behaviour::answer, "file:///etc/passwd"}
            << "[CalendarDataService] fetch %1 error: redirect to a file: address refused";
        // Leading spaces are valid JSON, so this document would be accepted if its size were not
        // checked.
        QTest::newRow("body over the cap")
            << ok(QByteArray(NetworkHolidayDownloader::maxBodyBytes + 10, ' ') + good)
            << "[CalendarDataService] fetch %1 error: response body larger than 1048576 bytes";
        QTest::newRow("year outside the calendar")
            << ok(document(2100, {}))
            << R"([CalendarDataService] decode %1 error: "year" 2100 is outside 1901...2099)";
    }
    void badDownloadsChangeNothing() {
        QFETCH(LocalHttpServer::Response, response);
        QFETCH(QString, line);
        // One day under a different name from the served holiday, so that any leak from a bad
        // download would show in the comparisons.
        const QByteArray before = HolidayPayload{m_year, {{"元旦", day(m_year, "01-01"), true}}}.encode();
        QVERIFY(DataCache::write(before, DataCache::holidayFileName(m_year)));
        // Well past the limit, so this year is requested although it is cached.
        age(m_year, CalendarDataService::cacheTTL * 2);
        // Replaces the year inside the dates too: with 2025, "2000-01-26" becomes "2025-01-26".
        // Both numbers have four digits, so the body's size stays the same. Rows without this key
        // keep their body.
        if (response.body.contains("\"year\": 2000"))
            response.body.replace("2000", QByteArray::number(m_year));
        m_server->serve(QStringLiteral("/%1.json").arg(m_year).toLatin1(), response);
        m_server->serve(QStringLiteral("/%1.json").arg(m_year + 1).toLatin1(), response);
        const auto service = makeService();
        test::LogCapture log;
        bootstrapAndWait(*service);
        QCOMPARE(cached(m_year).value_or(QByteArray()), before);
        QVERIFY(!cached(m_year + 1));
        // The days on show must still be the ones from the file, both by their source and by their
        // content.
        QCOMPARE(service->holidayYear(m_year)->source, HolidaySource::cache);
        QCOMPARE(service->holidayYear(m_year)->document.encode(), before);
        QCOMPARE(service->holidayYear(m_year + 1), std::nullopt);
        QStringList lines = log.lines();
        // The lines differ first in the year, so after sorting index 0 is this year and index 1
        // the next.
        lines.sort();
        QCOMPARE(lines.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QString expected = line.arg(m_year + i);
            // The star is cut off and the rest compared as a prefix.
            if (expected.endsWith('*'))
                QVERIFY2(lines[i].startsWith(expected.chopped(1)), qPrintable(lines[i]));
            else
                QCOMPARE(lines[i], expected);
        }
    }

    void anEmptyDocumentNeverReplacesCachedDays() {
        const QByteArray kept = HolidayPayload{m_year, springFestival(m_year)}.encode();
        QVERIFY(DataCache::write(kept, DataCache::holidayFileName(m_year)));
        // Stale, so that the empty document is really fetched and has the chance to overwrite the
        // three days.
        age(m_year, CalendarDataService::cacheTTL * 2);
        m_server->serve(QStringLiteral("/%1.json").arg(m_year).toLatin1(), ok(document(m_year, {})));
        m_server->serve(QStringLiteral("/%1.json").arg(m_year + 1).toLatin1(), ok(document(m_year + 1, {})));
        const auto service = makeService();
        test::LogCapture log;
        bootstrapAndWait(*service);
        QCOMPARE(cached(m_year).value_or(QByteArray()), kept);
        QCOMPARE(service->holidayEntry(Date::from(m_year, 1, 26)), (HolidayEntry{"春节", false}));
        // Exactly one line: the next year also receives an empty document but has no days to lose,
        // so nothing is logged for it.
        QCOMPARE(log.lines(),
                 QStringList{QStringLiteral("[CalendarDataService] fetch %1: empty document ignored, "
                                            "keeping the 3 cached days of %1")
                                 .arg(m_year)});
        // A year with nothing cached takes the placeholder as it is.
        QCOMPARE(cached(m_year + 1).value_or(QByteArray()), (HolidayPayload{m_year + 1, {}}.encode()));
    }

    void aSilentServerEndsInTheTimeOut() {
        m_server->serve(QStringLiteral("/%1.json").arg(m_year).toLatin1(),
                        {200, {}, LocalHttpServer::Behaviour::silent, {}});
        m_server->serve(QStringLiteral("/%1.json").arg(m_year + 1).toLatin1(),
                        {200, {}, LocalHttpServer::Behaviour::silent, {}});
        // The inactivity limit is set far above the whole limit, so 400 ms is the one that ends
        // the download. This must come before makeService, which passes on the current downloader.
        m_downloader =
            std::make_shared<NetworkHolidayDownloader>(NetworkHolidayDownloader::Timeouts{5000ms, 400ms});
        const auto service = makeService();
        test::LogCapture log;
        bootstrapAndWait(*service);
        QStringList lines = log.lines();
        lines.sort();
        QCOMPARE(
            lines,
            (QStringList{
                QStringLiteral("[CalendarDataService] fetch %1 error: no complete response within 400 ms")
                    .arg(m_year),
                QStringLiteral("[CalendarDataService] fetch %1 error: no complete response within 400 ms")
                    .arg(m_year + 1),
            }));
    }

    // Without network the years are not asked at every opening of the panel: each waits out its
    // delay, the log says each streak once, and the network coming back ends the waiting.
    void aFailedYearWaitsAndIsSaidOnce() {
        // Time moves only through advance(), which is what allows the retry times below to be
        // compared for equality.
        test::ManualClock clock(Date::now());
        m_server->serve(QStringLiteral("/%1.json").arg(m_year).toLatin1(),
                        {404, {}, LocalHttpServer::Behaviour::answer, {}});
        m_server->serve(QStringLiteral("/%1.json").arg(m_year + 1).toLatin1(),
                        {404, {}, LocalHttpServer::Behaviour::answer, {}});
        const auto service = makeService();
        test::LogCapture log;
        bootstrapAndWait(*service);
        QCOMPARE(log.lines().size(), 2);
        // The first failure sets a delay of 60 seconds.
        QCOMPARE(service->nextHolidayRetry(), Date::now().addingSeconds(60));
        bootstrapAndWait(*service);
        // Still two: the second bootstrap completes without asking, as no time has passed.
        QCOMPARE(m_server->requests().size(), 2);

        // Exactly the delay, so this also checks that a year is due at the very moment it ends.
        clock.advance(60);
        bootstrapAndWait(*service);
        QCOMPARE(m_server->requests().size(), 4);
        QCOMPARE(log.lines().size(), 2); // the same streaks
        // The second failure in a row doubles the delay from 60 to 120 seconds.
        QCOMPARE(service->nextHolidayRetry(), Date::now().addingSeconds(120));

        // The clock is not advanced after this, so the two further requests can only come from the
        // delays having been dropped.
        service->forgetHolidayFailures();
        serveBothYears();
        bootstrapAndWait(*service);
        QCOMPARE(m_server->requests().size(), 6);
        QCOMPARE(service->holidayEntry(Date::from(m_year, 1, 26)), (HolidayEntry{"春节", false}));
        QCOMPARE(service->nextHolidayRetry(), std::nullopt);
        // Success also clears the stored record, so a later run does not start with a delay.
        QVERIFY(HolidayRetry::load().isEmpty());
    }

    // The launch and the panel's first opening both refresh: each year is downloaded once.
    void overlappingRefreshesAskOnce() {
        serveBothYears();
        const auto service = makeService();
        int completions = 0;
        service->bootstrap([&] { ++completions; });
        // Called before the event loop has turned, so the downloads of the first call are still
        // under way. Each caller must get its own completion all the same.
        service->bootstrap([&] { ++completions; });
        QVERIFY(QTest::qWaitFor([&] { return completions == 2; }, 10000));
        // The completions alone are not taken as proof that next year's document has arrived, so
        // it is awaited before the requests are counted.
        QVERIFY(QTest::qWaitFor([&] { return service->holidayYear(m_year + 1).has_value(); }, 10000));
        QCOMPARE(m_server->requests().size(), 2);
    }

    // 2099 is the calendar's last year, so there is no next one to ask for. No reply is
    // registered, since only the request matters.
    void in2099OnlyThatYearIsAsked() {
        const FixedClock clock(Date::from(2099, 6, 1));
        Clock::setCurrent(&clock);
        bootstrapAndWait(*makeService());
        QCOMPARE(m_server->requests(), QStringList{"/2099.json"});
    }

    void withoutADownloaderOnlyTheCacheIsUsed() {
        QVERIFY(DataCache::write(HolidayPayload{m_year, springFestival(m_year)}.encode(),
                                 DataCache::holidayFileName(m_year)));
        const auto service = makeService();
        // Overrides the downloader that makeService has just installed.
        service->setHolidayDownloader(nullptr);
        test::LogCapture log;
        bootstrapAndWait(*service);
        QCOMPARE(m_server->requests(), QStringList());
        QCOMPARE(service->holidayEntry(Date::from(m_year, 1, 26)), (HolidayEntry{"春节", false}));
        // This year is fresh in the cache and needs no download, so only the next one reports the
        // lack of a downloader.
        QCOMPARE(log.lines(),
                 QStringList{
                     QStringLiteral("[CalendarDataService] fetch %1 error: offline: no downloader installed")
                         .arg(m_year + 1)});
    }

    void anUnwritableCacheStillShowsTheDownload() {
        // Replaces the writable folder that init prepared, so it has to come before the service
        // runs.
        test::useUnwritableCacheHome();
        serveBothYears();
        const auto service = makeService();
        test::LogCapture log;
        bootstrapAndWait(*service);
        QCOMPARE(service->holidayEntry(Date::from(m_year, 1, 26)), (HolidayEntry{"春节", false}));
        // One failed write per year; the days shown above therefore come from memory.
        QCOMPARE(log.lines().size(), 2);
        for (const QString& line : log.lines())
            QVERIFY2(line.startsWith("[DataCache] write failed: holiday-"), qPrintable(line));
    }
};

// Creates a QCoreApplication without a GUI, which gives the waits their event loop and
// bootstrapAndWait its main thread.
QTEST_GUILESS_MAIN(TestHolidayBootstrap)
#include "TestHolidayBootstrap.moc"
