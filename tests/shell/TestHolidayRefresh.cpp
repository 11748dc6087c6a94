/*
 * Runs HolidayRefresh against a local HTTP server, with the clock held at noon on 30 December
 * 2026. There are three rounds: both years fail, then 2027 is published, then 2026 is too.
 * Changing the server's answers and calling networkReturned() begins the next round, and the
 * callback's count tells when it is over. After each one the test looks at the retry timer, and at
 * the entries, notice or log lines that the round should have changed.
 */
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "ManualClock.h"
#include "TestData.h"
#include "model/CalendarDataService.h"
#include "model/HeroTexts.h"
#include "shell/HolidayRefresh.h"
#include "update/NetworkHolidayDownloader.h"

#include <QTest>

using namespace tembrel;
using namespace std::chrono_literals;
using test::LocalHttpServer;

namespace {

LocalHttpServer::Response answer(int status, const QByteArray& body) {
    return {status, body, LocalHttpServer::Behaviour::answer, {}};
}

} // namespace

// The application's side: no network at launch, the 2027 arrangement published later.
class TestHolidayRefresh : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A fresh cache, so that nothing downloaded earlier can answer in the server's place.
    void init() { test::useFreshCacheHome(QTest::currentTestFunction()); }

    void theArrangementArrivesWithoutARestart() {
        const test::ManualClock clock(Date::from(2026, 12, 30).addingSeconds(12 * 3600));
        LocalHttpServer server;
        server.serve("/2026.json", answer(404, {}));
        server.serve("/2027.json", answer(404, {}));
        const auto service = CalendarDataService::create();
        service->setBaseURL(server.baseUrl());
        service->setHolidayDownloader(
            std::make_shared<NetworkHolidayDownloader>(NetworkHolidayDownloader::Timeouts{2000ms, 3000ms}));
        int arrivals = 0;
        // The callback holds a reference to arrivals, which is declared first and so outlives
        // refresh.
        HolidayRefresh refresh(*service, [&] { ++arrivals; });
        const Date january = Date::from(2027, 1, 5);
        test::LogCapture log;

        refresh.start();
        // The callback also reports a round in which both downloads failed.
        QTRY_COMPARE(arrivals, 1);
        // The bundle answers for 2026 all the same; 2027 waits a minute (a coarse timer may run a
        // little long), not for the next opening.
        QCOMPARE(service->holidayEntry(Date::from(2026, 2, 17)), (HolidayEntry{"春节", true}));
        QCOMPARE(HeroTexts::holidayNotice(january, *service), QStringLiteral("2027 年放假安排尚未公布"));
        QVERIFY2(refresh.msecsUntilRetry() > 50'000 && refresh.msecsUntilRetry() <= 66'000,
                 qPrintable(QString::number(refresh.msecsUntilRetry())));
        QCOMPARE(log.lines().size(), 2);

        server.serve("/2026.json", answer(404, {}));
        server.serve(
            "/2027.json",
            answer(
                200,
                HolidayPayload{2027, {{"元旦", "2027-01-01", true}, {"春节", "2027-02-06", true}}}.encode()));
        // Fetches at once: the count must rise within the few seconds QTRY_COMPARE allows, while
        // the timer is still more than 50 seconds away.
        refresh.networkReturned();
        QTRY_COMPARE(arrivals, 2);
        QCOMPARE(service->holidayEntry(Date::from(2027, 1, 1)), (HolidayEntry{"元旦", true}));
        QCOMPARE(HeroTexts::holidayNotice(january, *service), QString());
        // 2026 failed again: a new streak, said again, a minute off again.
        QCOMPARE(log.lines().size(), 3);
        QVERIFY(refresh.msecsUntilRetry() > 50'000);

        // The same day forty times over: repeated days do not make a payload fail.
        server.serve(
            "/2026.json",
            answer(200,
                   HolidayPayload{2026, std::vector<HolidayDay>(40, {"春节", "2026-02-17", true})}.encode()));
        refresh.networkReturned();
        QTRY_COMPARE(arrivals, 3);
        // -1 means that no retry is pending, now that both years have been answered.
        QCOMPARE(refresh.msecsUntilRetry(), -1);
    }
};

QTEST_MAIN(TestHolidayRefresh)
#include "TestHolidayRefresh.moc"
