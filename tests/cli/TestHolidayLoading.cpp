#include "CommandLineRun.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "ManualClock.h"
#include "TestData.h"
#include "cli/PrivateModule.h"
#include "model/CalendarDataService.h"
#include "model/DataCache.h"
#include "model/HolidayRetry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tembrel;
using test::LocalHttpServer;
using test::runTembrel;

namespace {

QByteArray springFestival(int year) {
    return HolidayPayload{year,
                          {{"春节", QStringLiteral("%1-02-14").arg(year), false},
                           {"春节", QStringLiteral("%1-02-15").arg(year), true},
                           {"春节", QStringLiteral("%1-02-16").arg(year), true}}}
        .encode();
}

LocalHttpServer::Response ok(const QByteArray& body) {
    return {200, body, LocalHttpServer::Behaviour::answer, {}};
}

const LocalHttpServer::Response notFound{
    404, "<html>Not Found</html>", LocalHttpServer::Behaviour::answer, {}};

// `tembrel day DAY --json ARGS...`: the day's facts, with nothing on standard error.
QJsonObject dayFacts(const QString& day, const QStringList& args = {}) {
    const test::CommandRun run = runTembrel(QStringList{"day", day, "--json"} + args);
    if (run.status != 0 || run.lines.size() != 1 || !run.error.isEmpty())
        qFatal("day %s: status %d, error %s", qPrintable(day), run.status, qPrintable(run.error));
    return QJsonDocument::fromJson(run.lines.first().toUtf8()).object();
}

} // namespace

// The commands share one service, so each case asks for a year no other case touches.
class TestHolidayLoading : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalHttpServer> m_server;

private Q_SLOTS:
    void initTestCase() { PrivateModule::setFolderForTesting(QStringLiteral(TEMBREL_MODULE_DIR)); }

    void init() {
        test::useFreshCacheHome(QTest::currentTestFunction());
        m_server = std::make_unique<LocalHttpServer>();
        CalendarDataService::shared().setBaseURL(m_server->baseUrl());
    }

    void cleanup() { m_server.reset(); }

    // A published year is answered by the bundle (or the cache) alone: no request, no network
    // module (here it would fail loudly), nothing said.
    void aPublishedYearAsksNoOne() {
        PrivateModule::setFolderForTesting(test::freshTestFolder(QStringLiteral("no-modules")));
        QVERIFY(DataCache::write(springFestival(2031), DataCache::holidayFileName(2031)));
        test::LogCapture log;
        const QJsonObject bundled = dayFacts("2026-02-17");
        const QJsonObject workDay = dayFacts("2026-02-14");
        const QJsonObject cached = dayFacts("2031-02-15");
        PrivateModule::setFolderForTesting(QStringLiteral(TEMBREL_MODULE_DIR));
        QCOMPARE(bundled.value("cornerMark").toString(), QStringLiteral("休"));
        QCOMPARE(bundled.value("holiday").toObject(), (QJsonObject{{"name", "春节"}, {"isHoliday", true}}));
        QCOMPARE(workDay.value("cornerMark").toString(), QStringLiteral("班"));
        QCOMPARE(cached.value("cornerMark").toString(), QStringLiteral("休"));
        QVERIFY(bundled.value("holidaysPublished").toBool());
        QCOMPARE(m_server->requests(), QStringList());
        QCOMPARE(log.lines(), QStringList());
    }

    void offlineAsksNoOneEvenForAMissingYear() {
        test::LogCapture log;
        const QJsonObject facts = dayFacts("2032-02-15", {"--offline"});
        QVERIFY(facts.value("holiday").isNull());
        QCOMPARE(facts.value("holidaysPublished"), QJsonValue(false));
        QCOMPARE(m_server->requests(), QStringList());
        QCOMPARE(log.lines(), QStringList());
    }

    // Through the online module, as the program does it; the service asks from its worker thread.
    void aMissingYearIsDownloadedFirst() {
        m_server->serve("/2033.json", ok(springFestival(2033)));
        test::LogCapture log;
        const QJsonObject facts = dayFacts("2033-02-16");
        QCOMPARE(facts.value("cornerMark").toString(), QStringLiteral("休"));
        QVERIFY(facts.value("holidaysPublished").toBool());
        QCOMPARE(m_server->requests(), QStringList{"/2033.json"});
        QCOMPARE(log.lines(), QStringList());
        // Only the years asked for: a range over two years asks for both, once each.
        m_server->serve("/2034.json", ok(springFestival(2034)));
        QCOMPARE(runTembrel({"day", "2033-12-31", "2034-01-01"}).status, 0);
        QCOMPARE(m_server->requests(), (QStringList{"/2033.json", "/2034.json"}));
    }

    // A failure is said once and remembered: the next commands do not pay for the network again
    // until the delay is over, and --verbose tells why the days are missing.
    void aFailedYearRestsForItsDelay() {
        test::ManualClock clock(Date::now());
        m_server->serve("/2035.json", notFound);
        test::LogCapture log;
        QCOMPARE(dayFacts("2035-02-15").value("holidaysPublished"), QJsonValue(false));
        QCOMPARE(log.lines(), QStringList{"[CalendarDataService] fetch 2035 error: HTTP status 404"});
        QCOMPARE(m_server->requests().size(), 1);

        clock.advance(30);
        const test::CommandRun verbose = runTembrel({"cal", "2035-02", "--verbose"});
        QCOMPARE(verbose.status, 0);
        QVERIFY2(verbose.error.startsWith("tembrel cal: no holidays for 2035: the last download failed "
                                          "(fetch 2035 error: HTTP status 404, 1 in a row); next attempt "
                                          "after "),
                 qPrintable(verbose.error));
        QCOMPARE(verbose.error.count('\n'), 1);
        QCOMPARE(m_server->requests().size(), 1);

        // Due again: asked, failed again, still one line for the whole streak; then twice the wait.
        clock.advance(31);
        dayFacts("2035-02-15");
        QCOMPARE(m_server->requests().size(), 2);
        QCOMPARE(log.lines().size(), 1);
        QCOMPARE(HolidayRetry::load().streak(2035)->failures, 2);
        clock.advance(100);
        dayFacts("2035-02-15");
        QCOMPARE(m_server->requests().size(), 2);

        // Published at last: the days come, the streak ends.
        m_server->serve("/2035.json", ok(springFestival(2035)));
        clock.advance(30);
        QCOMPARE(dayFacts("2035-02-15").value("cornerMark").toString(), QStringLiteral("休"));
        QCOMPARE(HolidayRetry::load().streak(2035), std::nullopt);
        QCOMPARE(runTembrel({"cal", "2035-02", "--verbose"}).error, QString());
    }

    void verboseSaysWhenAYearIsNotPublishedYet() {
        m_server->serve("/2036.json", ok(HolidayPayload{2036, {}}.encode()));
        const test::CommandRun run = runTembrel({"day", "2036-01-05", "--verbose"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.error, "tembrel day: no holidays for 2036: the arrangement is not published yet\n");
        // A fresh placeholder answers for a day.
        QCOMPARE(runTembrel({"day", "2036-01-05"}).error, QString());
        QCOMPARE(m_server->requests().size(), 1);
    }

    void factsWithoutAWritableCache() {
        test::useUnwritableCacheHome();
        test::LogCapture log;
        const QJsonObject facts = dayFacts("1988-06-21", {"--offline"});
        QCOMPARE(facts.value("solarTerm").toString(), QStringLiteral("夏至"));
        QCOMPARE(log.lines().size(), 3); // the write failure of each of the three years read
        for (const QString& line : log.lines())
            QVERIFY2(line.startsWith("[DataCache] write failed: solar-term-198"), qPrintable(line));
    }

    // A broken installation costs the downloads, not the bundled or cached days, and says so once.
    void withoutTheModuleTheStoredDaysStay() {
        QVERIFY(DataCache::write(springFestival(2037), DataCache::holidayFileName(2037)));
        const QString folder = test::freshTestFolder(QStringLiteral("no-modules"));
        PrivateModule::setFolderForTesting(folder);
        test::LogCapture log;
        const test::CommandRun run = runTembrel({"day", "2037-02-15", "2038-02-15"});
        PrivateModule::setFolderForTesting(QStringLiteral(TEMBREL_MODULE_DIR));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.error, QString());
        QCOMPARE(log.lines().size(), 2);
        QVERIFY2(log.lines().first().startsWith(
                     QStringLiteral("[tembrel] 无法加载程序模块 %1/online.so：").arg(folder)),
                 qPrintable(log.lines().first()));
        QCOMPARE(
            log.lines().last(),
            QStringLiteral("[CalendarDataService] fetch 2038 error: the online module cannot be loaded"));
        QVERIFY2(run.lines.first().endsWith(QStringLiteral("  春节 休")), qPrintable(run.lines.first()));
    }
};

QTEST_GUILESS_MAIN(TestHolidayLoading)
#include "TestHolidayLoading.moc"
