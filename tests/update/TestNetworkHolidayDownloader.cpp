#include "LocalHttpServer.h"
#include "update/NetworkHolidayDownloader.h"

#include <QElapsedTimer>
#include <QTest>

using namespace std::chrono_literals;
using tembrel::DownloadResult;
using tembrel::NetworkHolidayDownloader;
using tembrel::test::LocalHttpServer;

class TestNetworkHolidayDownloader : public QObject {
    Q_OBJECT

    static DownloadResult fetch(NetworkHolidayDownloader& downloader, const QString& url, int* completions) {
        DownloadResult result;
        downloader.download(QUrl(url), [&](DownloadResult r) {
            result = std::move(r);
            ++*completions;
        });
        if (!QTest::qWaitFor([&] { return *completions > 0; }, 10000))
            qWarning("download did not complete");
        return result;
    }

    static DownloadResult fetch(NetworkHolidayDownloader& downloader, const QString& url) {
        int completions = 0;
        DownloadResult result = fetch(downloader, url, &completions);
        QTest::qWait(50); // a second completion would arrive here
        if (completions != 1)
            qWarning("completed %d times", completions);
        return result;
    }

private Q_SLOTS:
    void deliversBodiesWhateverTheStatus_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("ok") << 200 << QByteArray(R"({"year":2025,"days":[]})");
        QTest::newRow("error page") << 404 << QByteArray("<html>Not Found</html>");
        QTest::newRow("server error") << 503 << QByteArray("<html>busy</html>");
        QTest::newRow("empty") << 200 << QByteArray();
    }
    void deliversBodiesWhateverTheStatus() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        LocalHttpServer server;
        server.serve("/doc.json", {status, body, LocalHttpServer::Behaviour::answer, {}});
        NetworkHolidayDownloader downloader;
        const DownloadResult result = fetch(downloader, server.baseUrl() + "/doc.json");
        QVERIFY2(result.body.has_value(), qPrintable(result.error));
        QCOMPARE(*result.body, body);
    }

    void asksPastEveryCache() {
        LocalHttpServer server;
        server.serve("/doc.json", {200, "{}", LocalHttpServer::Behaviour::answer, {}});
        NetworkHolidayDownloader downloader;
        fetch(downloader, server.baseUrl() + "/doc.json");
        fetch(downloader, server.baseUrl() + "/doc.json");
        QCOMPARE(server.requests().size(), 2);
        QVERIFY(server.lastRequestHeaders().contains("Cache-Control: no-cache\r"));
    }

    void followsRedirectsOnTheSameScheme() {
        LocalHttpServer server;
        server.serve("/old.json", {302, {}, LocalHttpServer::Behaviour::answer, "/new.json"});
        server.serve("/new.json", {200, "moved", LocalHttpServer::Behaviour::answer, {}});
        NetworkHolidayDownloader downloader;
        const DownloadResult result = fetch(downloader, server.baseUrl() + "/old.json");
        QCOMPARE(result.body.value_or("none"), QByteArray("moved"));
    }

    void failuresCarryAReason_data() {
        QTest::addColumn<LocalHttpServer::Behaviour>("behaviour");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("silent server") << LocalHttpServer::Behaviour::silent << QByteArray()
                                       << QStringLiteral("no complete response within 600 ms");
        QTest::newRow("body over the cap") << LocalHttpServer::Behaviour::answer
                                           << QByteArray(NetworkHolidayDownloader::maxBodyBytes + 1, ' ')
                                           << QStringLiteral("response body larger than 1048576 bytes");
        QTest::newRow("connection closed mid-body")
            << LocalHttpServer::Behaviour::cutShort << QByteArray("{\"year\":2025,\"da") << QString();
    }
    void failuresCarryAReason() {
        QFETCH(LocalHttpServer::Behaviour, behaviour);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        LocalHttpServer server;
        server.serve("/doc.json", {200, body, behaviour, {}});
        NetworkHolidayDownloader downloader({5000ms, 600ms});
        const DownloadResult result = fetch(downloader, server.baseUrl() + "/doc.json");
        QVERIFY(!result.body);
        QVERIFY(!result.error.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(result.error, reason);
    }

    void inactivityEndsADownloadBeforeTheWholeTimeout() {
        LocalHttpServer server;
        server.serve("/doc.json", {200, {}, LocalHttpServer::Behaviour::silent, {}});
        NetworkHolidayDownloader downloader({300ms, 5000ms});
        QElapsedTimer timer;
        timer.start();
        const DownloadResult result = fetch(downloader, server.baseUrl() + "/doc.json");
        QVERIFY(!result.body);
        QVERIFY2(timer.elapsed() < 4000, qPrintable(result.error));
        QCOMPARE(result.error, QStringLiteral("no data for 300 ms"));
    }

    void refusedConnectionIsAnError() {
        quint16 closedPort = 0;
        {
            LocalHttpServer gone;
            closedPort = quint16(QUrl(gone.baseUrl()).port());
        }
        NetworkHolidayDownloader downloader;
        const DownloadResult result =
            fetch(downloader, QStringLiteral("http://127.0.0.1:%1/x.json").arg(closedPort));
        QVERIFY(!result.body);
        QVERIFY(!result.error.isEmpty());
    }

    void destructionCompletesStartedDownloads() {
        LocalHttpServer server;
        server.serve("/doc.json", {200, {}, LocalHttpServer::Behaviour::silent, {}});
        int completions = 0;
        DownloadResult result;
        {
            NetworkHolidayDownloader downloader;
            downloader.download(QUrl(server.baseUrl() + "/doc.json"), [&](DownloadResult r) {
                result = std::move(r);
                ++completions;
            });
            QVERIFY(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 5000));
        }
        QCOMPARE(completions, 1);
        QCOMPARE(result.error, QStringLiteral("download cancelled"));
    }
};

QTEST_GUILESS_MAIN(TestNetworkHolidayDownloader)
#include "TestNetworkHolidayDownloader.moc"
