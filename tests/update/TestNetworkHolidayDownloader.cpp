/*
 * Checks NetworkHolidayDownloader by itself against an HTTP server on this machine: a download
 * must complete exactly once, with either a body or an error that names the cause. Tests register
 * replies by path, build a downloader and pass the address to fetch, which turns the event loop
 * until the completion has run. fetch reports its own trouble as Qt warnings, and init makes any
 * warning fail the test. The two timeouts given to the constructor are the longest silence and the
 * longest whole download, in that order.
 */
#include "LocalHttpServer.h"
#include "update/NetworkHolidayDownloader.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

using namespace std::chrono_literals;
using tembrel::DownloadResult;
using tembrel::NetworkHolidayDownloader;
using tembrel::test::LocalHttpServer;

// Holds no state between tests. Where a server and a downloader share a scope, the server is
// declared first, so the downloader is destroyed while its server still exists.
class TestNetworkHolidayDownloader : public QObject {
    Q_OBJECT

    static DownloadResult fetch(NetworkHolidayDownloader& downloader, const QString& url, int* completions) {
        // Stays without a body and without an error if the wait below runs out, so a missing
        // completion does not look like a success.
        DownloadResult result;
        downloader.download(QUrl(url), [&](DownloadResult r) {
            result = std::move(r);
            ++*completions;
        });
        // The warning fails the test by way of init, which lets this helper return a plain result
        // instead of using QVERIFY.
        if (!QTest::qWaitFor([&] { return *completions > 0; }, 10000))
            qWarning("download did not complete");
        return result;
    }

    // Adds the check for a single completion to the overload above; both no completion and a
    // second one lead to a warning.
    static DownloadResult fetch(NetworkHolidayDownloader& downloader, const QString& url) {
        int completions = 0;
        DownloadResult result = fetch(downloader, url, &completions);
        QTest::qWait(50); // a second completion would arrive here
        if (completions != 1)
            qWarning("completed %d times", completions);
        return result;
    }

private Q_SLOTS:
    // Qt warns on standard error when a reply is aborted inside its own signals.
    void init() { QTest::failOnWarning(QRegularExpression(".")); }

    void deliversTheBodyOfASuccess_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("ok") << 200 << QByteArray(R"({"year":2025,"days":[]})");
        // An empty body is still a success. That is why the test asks whether a body is present
        // and not whether it has content.
        QTest::newRow("empty") << 200 << QByteArray();
        // Shows that success is not limited to status 200.
        QTest::newRow("non-authoritative") << 203 << QByteArray("{}");
    }
    void deliversTheBodyOfASuccess() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        LocalHttpServer server;
        server.serve("/doc.json", {status, body, LocalHttpServer::Behaviour::answer, {}});
        NetworkHolidayDownloader downloader;
        const DownloadResult result = fetch(downloader, server.baseUrl() + "/doc.json");
        QVERIFY2(result.body.has_value(), qPrintable(result.error));
        QCOMPARE(*result.body, body);
    }

    // The cause is named instead of handing the decoder an error page or compressed bytes.
    void failuresNameTheirCause_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QString>("reason");
        QTest::newRow("404 page") << 404 << QByteArray() << QByteArray() << "HTTP status 404";
        QTest::newRow("500 page") << 500 << QByteArray() << QByteArray() << "HTTP status 500";
        QTest::newRow("304 without a body") << 304 << QByteArray() << QByteArray() << "HTTP status 304";
        // The header promises gzip but the body sent is plain HTML, so inflating it must fail. The
        // star leaves the end of the message open.
        QTest::newRow("gzip that does not inflate")
            << 200 << QByteArray("Content-Encoding: gzip") << QByteArray()
            << "the compressed body could not be decompressed: *";
        // Redirects may not leave the network: the target is refused by its scheme, and the
        // expected reason names that scheme.
        QTest::newRow("redirect to file:") << 302 << QByteArray() << QByteArray("file:///etc/passwd")
                                           << "redirect to a file: address refused";
        QTest::newRow("redirect to data:")
            << 301 << QByteArray() << QByteArray("data:,{}") << "redirect to a data: address refused";
    }
    void failuresNameTheirCause() {
        QFETCH(int, status);
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, location);
        QFETCH(QString, reason);
        LocalHttpServer server;
        // Every row sends the same HTML, so no row can pass because its body happened to be
        // missing.
        server.serve("/doc.json",
                     {status, "<html>not gzip</html>", LocalHttpServer::Behaviour::answer, location});
        // The header is attached to a path, so the reply is registered first.
        if (!header.isEmpty())
            server.addHeader("/doc.json", header);
        NetworkHolidayDownloader downloader;
        const DownloadResult result = fetch(downloader, server.baseUrl() + "/doc.json");
        QVERIFY(!result.body);
        if (reason.endsWith('*'))
            QVERIFY2(result.error.startsWith(reason.chopped(1)), qPrintable(result.error));
        else
            QCOMPARE(result.error, reason);
    }

    void stopsAfterFiveRedirects() {
        LocalHttpServer server;
        // Builds a chain from /r0 to /r7, seven redirects long, which is more than the limit
        // allows.
        for (int i = 0; i < 7; ++i)
            server.serve(
                QByteArray("/r") + QByteArray::number(i),
                {302, {}, LocalHttpServer::Behaviour::answer, QByteArray("/r") + QByteArray::number(i + 1)});
        NetworkHolidayDownloader downloader;
        const DownloadResult result = fetch(downloader, server.baseUrl() + "/r0");
        QVERIFY(!result.body);
        QCOMPARE(result.error, QStringLiteral("more than 5 redirects"));
        // The first request plus five followed redirects, /r0 to /r5. The redirect that /r5
        // answers with would be the sixth and is not followed.
        QCOMPARE(server.requests().size(), 6);
    }

    void asksPastEveryCache() {
        LocalHttpServer server;
        server.serve("/doc.json", {200, "{}", LocalHttpServer::Behaviour::answer, {}});
        NetworkHolidayDownloader downloader;
        fetch(downloader, server.baseUrl() + "/doc.json");
        fetch(downloader, server.baseUrl() + "/doc.json");
        // The same downloader is used twice, so a reply kept from the first download would show as
        // a single request here.
        QCOMPARE(server.requests().size(), 2);
        // The carriage return ends the header line, so the value has to be exactly no-cache with
        // nothing after it.
        QVERIFY(server.lastRequestHeaders().contains("Cache-Control: no-cache\r"));
    }

    void followsRedirectsOnTheSameScheme() {
        LocalHttpServer server;
        // The target is a bare path, so it also has to be resolved against the address that was
        // asked.
        server.serve("/old.json", {302, {}, LocalHttpServer::Behaviour::answer, "/new.json"});
        server.serve("/new.json", {200, "moved", LocalHttpServer::Behaviour::answer, {}});
        NetworkHolidayDownloader downloader;
        const DownloadResult result = fetch(downloader, server.baseUrl() + "/old.json");
        // The substitute text makes a failed download show up as a readable mismatch instead of
        // reading an absent value.
        QCOMPARE(result.body.value_or("none"), QByteArray("moved"));
    }

    void failuresCarryAReason_data() {
        QTest::addColumn<LocalHttpServer::Behaviour>("behaviour");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("silent server") << LocalHttpServer::Behaviour::silent << QByteArray()
                                       << QStringLiteral("no complete response within 600 ms");
        // One byte over the limit, the smallest body that must be refused.
        QTest::newRow("body over the cap") << LocalHttpServer::Behaviour::answer
                                           << QByteArray(NetworkHolidayDownloader::maxBodyBytes + 1, ' ')
                                           << QStringLiteral("response body larger than 1048576 bytes");
        // An empty reason means that the wording is left open; the test then asks only for some
        // error text.
        QTest::newRow("connection closed mid-body")
            << LocalHttpServer::Behaviour::cutShort << QByteArray("{\"year\":2025,\"da") << QString();
    }
    void failuresCarryAReason() {
        QFETCH(LocalHttpServer::Behaviour, behaviour);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        LocalHttpServer server;
        server.serve("/doc.json", {200, body, behaviour, {}});
        // The silence limit is much longer than the whole limit, so the silent row must end with
        // the 600 ms message.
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
        // The reverse of the limits in failuresCarryAReason: here silence is the shorter one and
        // must end the download.
        NetworkHolidayDownloader downloader({300ms, 5000ms});
        QElapsedTimer timer;
        timer.start();
        const DownloadResult result = fetch(downloader, server.baseUrl() + "/doc.json");
        QVERIFY(!result.body);
        // Lies between the two limits, with ample room for a slow machine and for the extra 50 ms
        // that fetch waits.
        QVERIFY2(timer.elapsed() < 4000, qPrintable(result.error));
        QCOMPARE(result.error, QStringLiteral("no data for 300 ms"));
    }

    void refusedConnectionIsAnError() {
        quint16 closedPort = 0;
        {
            // Listens just long enough to be given a port by the system. Once it is destroyed
            // nothing answers there, so the connection is refused.
            LocalHttpServer gone;
            closedPort = quint16(QUrl(gone.baseUrl()).port());
        }
        NetworkHolidayDownloader downloader;
        const DownloadResult result =
            fetch(downloader, QStringLiteral("http://127.0.0.1:%1/x.json").arg(closedPort));
        QVERIFY(!result.body);
        // The text comes from the network layer, so only its presence is checked.
        QVERIFY(!result.error.isEmpty());
    }

    void destructionCompletesStartedDownloads() {
        LocalHttpServer server;
        server.serve("/doc.json", {200, {}, LocalHttpServer::Behaviour::silent, {}});
        // Declared outside the inner scope because the callback writes to them while the
        // downloader is being destroyed.
        int completions = 0;
        DownloadResult result;
        {
            NetworkHolidayDownloader downloader;
            downloader.download(QUrl(server.baseUrl() + "/doc.json"), [&](DownloadResult r) {
                result = std::move(r);
                ++completions;
            });
            // Makes sure that the download is really under way; the silent server then keeps it
            // open until the scope ends.
            QVERIFY(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 5000));
        }
        // No event loop turns between the end of the scope and this line, so the completion must
        // have come from within the destructor.
        QCOMPARE(completions, 1);
        QCOMPARE(result.error, QStringLiteral("download cancelled"));
    }
};

QTEST_GUILESS_MAIN(TestNetworkHolidayDownloader)
#include "TestNetworkHolidayDownloader.moc"
