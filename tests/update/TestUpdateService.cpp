/*
 * Drives UpdateService against an HTTP server on the local machine and checks what its callback
 * reports for good feeds, redirects, bad answers, time-outs and cancellation. A test first
 * registers a Response for a path, then calls fetchAndWait(), which turns the asynchronous fetch
 * into a plain return value. The helpers failureOf() and networkErrorOf() then peel the nested
 * variants apart and give an empty optional when the result is of another kind. Server and service
 * are created anew in each test, so no answers or connections carry over.
 */
#include "LocalHttpServer.h"
#include "update/UpdateService.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace tembrel;
using tembrel::test::LocalHttpServer;
using Response = LocalHttpServer::Response;
using Behaviour = LocalHttpServer::Behaviour;

namespace {

// Ends the whole run when a fixture is missing. The function also serves the data slots, and an
// empty body there would show up as a puzzling parse error.
QByteArray feedFile(const QString& name) {
    QFile file(QStringLiteral(TEMBREL_UPDATE_FEEDS "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// The last field, empty here, is the redirect target; the redirect tests fill it in by writing out
// the Response themselves.
Response answer(int status, const QByteArray& body = {}) {
    return {status, body, Behaviour::answer, {}};
}

Response behaving(Behaviour behaviour, const QByteArray& body = {}) {
    return {200, body, behaviour, {}};
}

QUrl feedUrl(const LocalHttpServer& server, const QString& path = QStringLiteral("/appcast.xml")) {
    return QUrl(server.baseUrl() + path);
}

// An address on 127.0.0.1 where nothing listens.
QUrl refusedUrl() {
    QTcpServer probe;
    // Listening without naming a port lets the system pick a free one. The number has to be read
    // before close(), because a server that no longer listens reports port 0.
    if (!probe.listen(QHostAddress::LocalHost))
        qFatal("cannot listen on 127.0.0.1");
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/appcast.xml").arg(port));
}

bool asksForNoCache(const QList<QByteArray>& headers) {
    for (const QByteArray& line : headers) {
        // The whole line has to match after trimming and lowering its case, so the spelling of the
        // header name does not matter, but a value with further directives after no-cache would
        // not count.
        if (line.trimmed().toLower() == "cache-control: no-cache")
            return true;
    }
    return false;
}

// Returns an empty optional if the callback has not come within 10 seconds, which the callers'
// checks treat as a failure. A temporary UpdateService passed as the argument lives until this
// function returns, so it exists for the whole wait.
std::optional<UpdateFetchResult> fetchAndWait(const UpdateService& service, const QUrl& url) {
    std::optional<UpdateFetchResult> result;
    service.fetchFeed(url, [&result](const UpdateFetchResult& r) { result = r; });
    const QDeadlineTimer deadline(10000);
    // qWait() runs the event loop, and the network reply makes progress only there; a plain sleep
    // would keep the callback from ever arriving.
    while (!result && !deadline.hasExpired())
        QTest::qWait(5);
    return result;
}

// Gives an empty optional both for a fetch that never reported and for one that succeeded, so
// callers need a single check.
std::optional<UpdateFetchFailure> failureOf(const std::optional<UpdateFetchResult>& result) {
    if (!result || !std::holds_alternative<UpdateFetchFailure>(*result))
        return std::nullopt;
    return std::get<UpdateFetchFailure>(*result);
}

// A feed error or a cancellation yields an empty optional as well. Comparing that with an error
// code fails the test, where std::get on the wrong alternative would throw.
std::optional<QNetworkReply::NetworkError> networkErrorOf(const std::optional<UpdateFetchResult>& result) {
    const std::optional<UpdateFetchFailure> failure = failureOf(result);
    if (!failure || !std::holds_alternative<UpdateNetworkError>(*failure))
        return std::nullopt;
    return std::get<UpdateNetworkError>(*failure).code;
}

} // namespace

// init() runs before every test function and every data row. It has to set the rule each time
// because Qt clears it when a test function ends; the pattern matches a warning with at least one
// character.
class TestUpdateService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt warns on standard error when a reply is aborted inside its own signals.
    void init() { QTest::failOnWarning(QRegularExpression(".")); }
    void fetchesEveryTimeFromTheServer();
    void followsRedirects();
    void feedErrors_data();
    void feedErrors();
    void timesOutWhenNothingArrives();
    void timesOutOnAnEndlessTrickle();
    void refusedConnection();
    void aRedirectToAFileIsRefusedByName();
    void cancelReportsLater();
};

void TestUpdateService::fetchesEveryTimeFromTheServer() {
    LocalHttpServer server;
    server.serve("/appcast.xml", answer(200, feedFile(QStringLiteral("appcast.xml"))));
    const UpdateService service;

    // The second round repeats the same address on the same service, which is when a cached answer
    // could be used. Two requests counted at the server show that both rounds went over the
    // network.
    for (int round = 0; round < 2; ++round) {
        const std::optional<UpdateFetchResult> result = fetchAndWait(service, feedUrl(server));
        QVERIFY(result && std::holds_alternative<UpdateFeedItems>(*result));
        const UpdateFeedItems& items = std::get<UpdateFeedItems>(*result);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].version, QStringLiteral("1.2.0"));
        QCOMPARE(items[1].version, QStringLiteral("1.10.0"));
        QVERIFY(asksForNoCache(server.lastRequestHeaders()));
    }
    QCOMPARE(server.requests().size(), 2);
}

void TestUpdateService::followsRedirects() {
    LocalHttpServer server;
    server.serve("/appcast.xml", answer(200, feedFile(QStringLiteral("appcast.xml"))));
    server.serve("/old.xml", Response{301, {}, Behaviour::answer, feedUrl(server).toEncoded()});

    // The first address answers with 301 and has no body, so two parsed items can only come from
    // the redirect's target.
    const std::optional<UpdateFetchResult> result =
        fetchAndWait(UpdateService(), feedUrl(server, QStringLiteral("/old.xml")));
    QVERIFY(result && std::holds_alternative<UpdateFeedItems>(*result));
    QCOMPARE(std::get<UpdateFeedItems>(*result).size(), 2);
}

// The status column is 0 for errors that do not stem from an HTTP status. The kinds are stored as
// int, and the test converts the actual kind in the same way before comparing.
void TestUpdateService::feedErrors_data() {
    QTest::addColumn<Response>("response");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");

    const int httpStatus = int(UpdateFeedError::Kind::httpStatus);
    const int malformed = int(UpdateFeedError::Kind::malformed);
    const QByteArray feed = feedFile(QStringLiteral("appcast.xml"));
    // The error bodies are a valid feed: reading them would hide the status.
    QTest::newRow("304") << answer(304) << httpStatus << 304;
    QTest::newRow("404") << answer(404, feed) << httpStatus << 404;
    QTest::newRow("500") << answer(500, feed) << httpStatus << 500;
    // The answer arrives with status 200 and can be parsed but leaves no usable item, which is
    // reported as empty and not as malformed.
    QTest::newRow("no usable item") << answer(200, feedFile(QStringLiteral("no-urls.xml")))
                                    << int(UpdateFeedError::Kind::empty) << 0;
    QTest::newRow("truncated") << answer(200, feed.left(feed.size() / 2)) << malformed << 0;
    // The size is the cap plus the length of the feed, so it is over the limit for certain. White
    // space after the root element is legal XML, which leaves the size as the only reason for the
    // failure.
    const QByteArray huge = feed + QByteArray(UpdateService::maxFeedBytes, ' ');
    QTest::newRow("over the cap, announced") << answer(200, huge) << malformed << 0;
    // With no length given in advance, the cap has to be applied to the bytes as they come in.
    QTest::newRow("over the cap, unannounced") << behaving(Behaviour::unannounced, huge) << malformed << 0;
}

void TestUpdateService::feedErrors() {
    QFETCH(Response, response);
    QFETCH(int, kind);
    QFETCH(int, status);

    LocalHttpServer server;
    server.serve("/appcast.xml", response);
    const std::optional<UpdateFetchFailure> failure =
        failureOf(fetchAndWait(UpdateService(), feedUrl(server)));
    QVERIFY(failure && std::holds_alternative<UpdateFeedError>(*failure));
    const UpdateFeedError& error = std::get<UpdateFeedError>(*failure);
    QCOMPARE(int(error.kind()), kind);
    QCOMPARE(error.statusCode(), status);
}

void TestUpdateService::timesOutWhenNothingArrives() {
    LocalHttpServer server;
    server.serve("/appcast.xml", behaving(Behaviour::silent));
    QElapsedTimer clock;
    clock.start();
    // The second argument is the idle time-out in seconds, here 300 ms. The lower bound of 250 ms
    // below leaves room for coarse timers while still catching a fetch that fails at once.
    const std::optional<UpdateFetchResult> result =
        fetchAndWait(UpdateService(nullptr, 0.3), feedUrl(server));
    QCOMPARE(networkErrorOf(result), QNetworkReply::TimeoutError);
    QVERIFY(clock.elapsed() >= 250);
}

void TestUpdateService::timesOutOnAnEndlessTrickle() {
    // Bytes keep coming, so the idle time-out never fires; the whole-transfer limit must.
    LocalHttpServer server;
    server.serve("/appcast.xml", behaving(Behaviour::trickle));
    // The idle limit is 5 seconds and the limit for the whole transfer half a second. The steady
    // bytes keep resetting the first, so only the second can end this fetch.
    const std::optional<UpdateFetchResult> result =
        fetchAndWait(UpdateService(nullptr, 5, 0.5), feedUrl(server));
    QCOMPARE(networkErrorOf(result), QNetworkReply::TimeoutError);
}

void TestUpdateService::refusedConnection() {
    const std::optional<UpdateFetchResult> result = fetchAndWait(UpdateService(), refusedUrl());
    QCOMPARE(networkErrorOf(result), QNetworkReply::ConnectionRefusedError);
}

void TestUpdateService::aRedirectToAFileIsRefusedByName() {
    LocalHttpServer server;
    // The server itself answers properly; the fetch has to stop at the target's scheme and report
    // that as a network error with its own text, not as a missing or malformed feed.
    server.serve("/appcast.xml", Response{302, {}, Behaviour::answer, "file:///etc/passwd"});
    const std::optional<UpdateFetchFailure> failure =
        failureOf(fetchAndWait(UpdateService(), feedUrl(server)));
    QVERIFY(failure && std::holds_alternative<UpdateNetworkError>(*failure));
    QCOMPARE(std::get<UpdateNetworkError>(*failure).description,
             QStringLiteral("redirect to a file: address refused"));
}

void TestUpdateService::cancelReportsLater() {
    LocalHttpServer server;
    server.serve("/appcast.xml", behaving(Behaviour::silent));
    int calls = 0;
    std::optional<UpdateFetchResult> result;
    // The service is a temporary and is gone after this statement. The fetch, its callback and the
    // cancel function must therefore work without it.
    const CancelFetch cancel = UpdateService().fetchFeed(feedUrl(server), [&](const UpdateFetchResult& r) {
        ++calls;
        result = r;
    });
    // Waits until the request has reached the server, so that the cancel hits a fetch under way
    // and not one still being set up.
    QTRY_COMPARE(server.requests().size(), 1);
    cancel();
    // No callback runs inside cancel() itself; it comes later from the event loop. A caller may
    // therefore cancel while in the middle of changing its own state.
    QCOMPARE(calls, 0);
    QTRY_COMPARE(calls, 1);
    QVERIFY(std::holds_alternative<UpdateFetchCancelled>(*failureOf(result)));
    // Cancelling a finished fetch has to do nothing. The 50 ms of event loop that follow give a
    // wrongly queued second callback the chance to show up.
    cancel();
    QTest::qWait(50);
    QCOMPARE(calls, 1);
}

QTEST_GUILESS_MAIN(TestUpdateService)
#include "TestUpdateService.moc"
