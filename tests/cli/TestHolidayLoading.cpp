#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "TestData.h"
#include "cli/DayFacts.h"
#include "cli/HolidayLoading.h"
#include "cli/PrivateModule.h"
#include "model/CalendarDataService.h"
#include "model/DataCache.h"

#include <QFile>
#include <QJsonObject>
#include <QTest>

using namespace tembrel;

namespace {

QByteArray springFestival(int year) {
    return HolidayPayload{year,
                          {{"春节", QStringLiteral("%1-02-14").arg(year), false},
                           {"春节", QStringLiteral("%1-02-15").arg(year), true},
                           {"春节", QStringLiteral("%1-02-16").arg(year), true}}}
        .encode();
}

} // namespace

// The commands share one service, so the cases use days no other case touches.
class TestHolidayLoading : public QObject {
    Q_OBJECT

    int m_year = 0;

private Q_SLOTS:
    void initTestCase() { PrivateModule::setFolderForTesting(QStringLiteral(TEMBREL_MODULE_DIR)); }

    void init() {
        test::useFreshCacheHome(QTest::currentTestFunction());
        m_year = Date::now().year();
    }

    void offlineReadsTheCacheAndAsksNoOne() {
        CalendarDataService::shared().setBaseURL(QStringLiteral("http://127.0.0.1:9/unreachable"));
        QVERIFY(DataCache::write(springFestival(m_year), DataCache::holidayFileName(m_year)));
        test::LogCapture log;
        loadHolidays(true);
        QCOMPARE(log.lines(), QStringList());
        const QJsonObject workDay = dayFactsJson(Date::from(m_year, 2, 14));
        QCOMPARE(workDay.value("holiday").toObject(), (QJsonObject{{"name", "春节"}, {"isHoliday", false}}));
        QCOMPARE(workDay.value("cornerMark").toString(), QStringLiteral("班"));
        QCOMPARE(dayFactsJson(Date::from(m_year, 2, 15)).value("cornerMark").toString(),
                 QStringLiteral("休"));
        QVERIFY(dayFactsLine(Date::from(m_year, 2, 15)).endsWith(QStringLiteral("  春节 休")));
    }

    void aDayWithoutRecordHasNulls() {
        const QJsonObject facts = dayFactsJson(Date::from(1950, 3, 3));
        QVERIFY(facts.value("holiday").isNull());
        QVERIFY(facts.value("cornerMark").isNull());
    }

    // Through the online module, as the program does it; the service asks from its worker thread.
    void onlineWaitsForTheDownloads() {
        test::LocalHttpServer server;
        server.serve(QStringLiteral("/%1.json").arg(m_year + 1).toLatin1(),
                     {200, springFestival(m_year + 1), test::LocalHttpServer::Behaviour::answer, {}});
        CalendarDataService::shared().setBaseURL(server.baseUrl());
        test::LogCapture log;
        loadHolidays(false);
        // This year's document is missing on the server: one fetch line, the other year shows.
        QCOMPARE(
            log.lines(),
            QStringList{QStringLiteral("[CalendarDataService] fetch %1 error: HTTP status 404").arg(m_year)});
        QCOMPARE(dayFactsJson(Date::from(m_year + 1, 2, 16)).value("cornerMark").toString(),
                 QStringLiteral("休"));
        QCOMPARE(server.requests().size(), 2);
    }

    void factsWithoutAWritableCache() {
        test::useUnwritableCacheHome();
        test::LogCapture log;
        loadHolidays(true);
        QCOMPARE(dayFactsJson(Date::from(1988, 6, 21)).value("solarTerm").toString(), QStringLiteral("夏至"));
        QVERIFY(dayFactsJson(Date::from(1988, 6, 22)).value("solarTerm").isNull());
        QCOMPARE(log.lines().size(), 3); // the write failure of each of the three years read
        for (const QString& line : log.lines())
            QVERIFY2(line.startsWith("[DataCache] write failed: solar-term-198"), qPrintable(line));
    }

    // A command whose years are all fresh never loads the network side: here it would fail loudly.
    void freshYearsNeedNoModule() {
        QVERIFY(DataCache::write(springFestival(m_year), DataCache::holidayFileName(m_year)));
        QVERIFY(DataCache::write(springFestival(m_year + 1), DataCache::holidayFileName(m_year + 1)));
        PrivateModule::setFolderForTesting(test::freshTestFolder(QStringLiteral("no-modules")));
        test::LocalHttpServer server;
        CalendarDataService::shared().setBaseURL(server.baseUrl());
        test::LogCapture log;
        loadHolidays(false);
        PrivateModule::setFolderForTesting(QStringLiteral(TEMBREL_MODULE_DIR));
        QCOMPARE(log.lines(), QStringList());
        QCOMPARE(server.requests().size(), 0);
        QCOMPARE(dayFactsJson(Date::from(m_year + 1, 2, 14)).value("cornerMark").toString(),
                 QStringLiteral("班"));
    }

    // A broken installation costs the downloads, not the cached days, and says so once.
    void withoutTheModuleTheCacheStays() {
        QVERIFY(DataCache::write(springFestival(m_year), DataCache::holidayFileName(m_year)));
        const QString folder = test::freshTestFolder(QStringLiteral("no-modules"));
        PrivateModule::setFolderForTesting(folder);
        test::LogCapture log;
        loadHolidays(false);
        PrivateModule::setFolderForTesting(QStringLiteral(TEMBREL_MODULE_DIR));
        QCOMPARE(log.lines().size(), 2);
        QVERIFY2(log.lines().first().startsWith(
                     QStringLiteral("[tembrel] 无法加载程序模块 %1/online.so：").arg(folder)),
                 qPrintable(log.lines().first()));
        QCOMPARE(log.lines().last(), QStringLiteral("[CalendarDataService] fetch %1 error: the online module "
                                                    "cannot be loaded")
                                         .arg(m_year + 1));
        QCOMPARE(dayFactsJson(Date::from(m_year, 2, 15)).value("cornerMark").toString(),
                 QStringLiteral("休"));
    }
};

QTEST_GUILESS_MAIN(TestHolidayLoading)
#include "TestHolidayLoading.moc"
