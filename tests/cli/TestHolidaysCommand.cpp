/*
 * Runs the holidays command through runTembrel and checks its exit status, error text and output,
 * both as text and as JSON. A fresh cache home is set up before each run of a case, so a year's
 * document comes from the bundle unless the case writes it to the cache or serves it from a local
 * HTTP server. The sources case ties the two forms together: its text run may download a document,
 * and its JSON run then works offline from what that left behind.
 */
#include "CommandLineRun.h"
#include "LocalHttpServer.h"
#include "TestData.h"
#include "cli/PrivateModule.h"
#include "model/CalendarDataService.h"
#include "model/DataCache.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tembrel;
using test::runTembrel;

// The commands share one service, so each case asks for a year no other case touches.
class TestHolidaysCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { PrivateModule::setFolderForTesting(QStringLiteral(TEMBREL_MODULE_DIR)); }
    // Qt Test calls this before every data row too, so the four rows of sources each pass through
    // it under the same function name.
    void init() { test::useFreshCacheHome(QTest::currentTestFunction()); }

    // As the dataset gives 2026: runs of days off, make-up days apart, in the document's order.
    void aBundledYear() {
        const test::CommandRun run = runTembrel({"holidays", "2026", "--offline"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.error, QString());
        // value() gives an empty string for a missing line, so output that is too short fails the
        // comparison instead of stopping the program.
        QCOMPARE(run.lines.value(0), QStringLiteral("2026 年放假安排（内置数据）"));
        QCOMPARE(run.lines.value(1), QStringLiteral("元旦  放假 01-01 至 01-03，共 3 天  调休上班 01-04"));
        // Both ends of a run count: 02-15 to 02-23 is 9 days. The make-up days lie outside it, one
        // before and one after, and must not stretch it.
        QCOMPARE(run.lines.value(2),
                 QStringLiteral("春节  放假 02-15 至 02-23，共 9 天  调休上班 02-14、02-28"));
        QCOMPARE(run.lines.size(), 8); // the heading and the seven holidays
    }

    // A document may begin with the year before's last days; they keep their year.
    void daysOfTheYearBefore() {
        const test::CommandRun run = runTembrel({"holidays", "2023", "--json", "--offline"});
        // Only the first line is parsed, so the JSON has to be complete on it.
        const QJsonObject json = QJsonDocument::fromJson(run.lines.value(0).toUtf8()).object();
        QCOMPARE(json.value("source").toString(), QStringLiteral("bundle"));
        QVERIFY(json.value("published").toBool());
        const QJsonObject newYear = json.value("holidays").toArray().first().toObject();
        // Comparing the whole object also rejects extra keys, and requires workdays to be there as
        // an empty array when there are none.
        QCOMPARE(newYear, (QJsonObject{{"name", "元旦"},
                                       {"daysOff", QJsonArray{"2022-12-31", "2023-01-01", "2023-01-02"}},
                                       {"workdays", QJsonArray{}}}));
        // In text a day shows its year only when that differs from the year asked for: 2022-12-31
        // in full, but 01-02 short.
        QVERIFY(runTembrel({"holidays", "2023", "--offline"})
                    .lines.value(1)
                    .startsWith(QStringLiteral("元旦  放假 2022-12-31 至 01-02，共 3 天")));
    }

    void sources_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<bool>("served");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QJsonValue>("source");
        QTest::newRow("cache") << 2041 << true << false << "2041 年放假安排（缓存）" << QJsonValue("cache");
        // The expected source is "cache" although the heading says just downloaded, because source
        // is checked on the second run.
        QTest::newRow("download") << 2042 << false << true << "2042 年放假安排（刚刚下载）"
                                  << QJsonValue("cache");
        // QJsonValue() is null, which differs from the undefined value of an absent key, so the
        // output must contain source even with no document.
        QTest::newRow("nothing anywhere")
            << 2043 << false << false << "2043 年放假安排尚未公布" << QJsonValue();
        QTest::newRow("the bundle's placeholder")
            << 2027 << false << false << "2027 年放假安排尚未公布（内置数据）" << QJsonValue("bundle");
    }
    void sources() {
        QFETCH(int, year);
        QFETCH(bool, cached);
        QFETCH(bool, served);
        QFETCH(QString, heading);
        QFETCH(QJsonValue, source);
        const QByteArray document =
            HolidayPayload{year, {{"春节", QStringLiteral("%1-02-10").arg(year), true}}}.encode();
        if (cached)
            QVERIFY(DataCache::write(document, DataCache::holidayFileName(year)));
        test::LocalHttpServer server;
        if (served)
            server.serve(QStringLiteral("/%1.json").arg(year).toLatin1(),
                         {200, document, test::LocalHttpServer::Behaviour::answer, {}});
        // The service outlives each row while the server does not, so the address has to be set
        // again before the command runs.
        CalendarDataService::shared().setBaseURL(server.baseUrl());
        // Only the download row may use the network; the others must manage with the cache or the
        // bundle.
        const QStringList offline = served ? QStringList{} : QStringList{"--offline"};
        const test::CommandRun text = runTembrel(QStringList{"holidays", QString::number(year)} + offline);
        QCOMPARE(text.error, QString());
        QCOMPARE(text.lines.value(0), heading);
        // Asked again: what the first run downloaded now comes from the cache.
        const test::CommandRun json = runTembrel({"holidays", QString::number(year), "--json", "--offline"});
        const QJsonObject object = QJsonDocument::fromJson(json.lines.value(0).toUtf8()).object();
        QCOMPARE(object.value("source"), source);
        QCOMPARE(object.value("published").toBool(), cached || served);
        QCOMPARE(object.value("holidays").toArray().size(), cached || served ? 1 : 0);
    }

    void badUsage() {
        const test::CommandRun run = runTembrel({"holidays", "2100"});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.error.contains("(usage: tembrel holidays [YYYY] [--json] [--offline] [--verbose])"),
                 qPrintable(run.error));
        // Each of these years is accepted alone, so it is the second argument that makes this a
        // usage error.
        QCOMPARE(runTembrel({"holidays", "2026", "2027"}).status, 2);
    }
};

QTEST_GUILESS_MAIN(TestHolidaysCommand)
#include "TestHolidaysCommand.moc"
