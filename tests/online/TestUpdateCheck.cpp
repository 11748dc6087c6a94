/*
 * Runs the update check against a local HTTP server and compares its exit status and printed
 * lines. Before each test, init sets up a server with three feeds: one with a newer release, one
 * with an older release and one answered with status 500. The check helper passes the address of
 * one of them to checkForUpdate, for plain text or JSON. The expected texts take 1.1 as the
 * running version.
 */
#include "CommandRun.h"
#include "LocalHttpServer.h"
#include "online/UpdateCheck.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTest>

using namespace tembrel;
using test::LocalHttpServer;

namespace {

// A missing fixture ends the whole run, as no test can do without it.
QByteArray sampleFeed() {
    QFile file(QStringLiteral(TEMBREL_UPDATE_FEEDS "/appcast.xml"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing appcast.xml fixture");
    return file.readAll();
}

// Its single release, 1.0, is below the running 1.1, so there is nothing to offer.
const QByteArray olderFeed = R"(<rss><channel><item><title>1.0</title>
<enclosure url="https://example.com/t-1.0.tar.gz"/></item></channel></rss>)";

} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function; assigning the new server destroys the previous
    // one.
    void init() {
        m_server = std::make_unique<LocalHttpServer>();
        m_server->serve("/appcast.xml", {200, sampleFeed(), LocalHttpServer::Behaviour::answer, {}});
        m_server->serve("/old.xml", {200, olderFeed, LocalHttpServer::Behaviour::answer, {}});
        // Carries the full feed under status 500, so a check that ignored the status would wrongly
        // report a release.
        m_server->serve("/broken.xml", {500, sampleFeed(), LocalHttpServer::Behaviour::answer, {}});
    }

    void reportsTheNewerRelease() {
        const test::CommandRun run = check("/appcast.xml");
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines, (QStringList{"1.10.0 可以更新", "版本 1.10.0（构建 58）",
                                         "下载 https://example.com/tembrel/tembrel-1.10.0.tar.gz",
                                         "发布 2025-03-04T01:30:00Z", "更新说明：", "  - Fixed A & B",
                                         "  - 新增节气提醒"}));
        // Nothing of the user's update state is written.
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    void json() {
        const test::CommandRun run = check("/appcast.xml", true);
        QCOMPARE(run.status, 0);
        // The whole JSON document is printed on one line, so parsing the first line is enough.
        QCOMPARE(run.lines.size(), 1);
        const QJsonObject object = QJsonDocument::fromJson(run.lines.first().toUtf8()).object();
        QCOMPARE(object["status"].toString(), QStringLiteral("available"));
        QCOMPARE(object["statusText"].toString(), QStringLiteral("1.10.0 可以更新"));
        QCOMPARE(object["currentVersion"].toString(), QStringLiteral("1.1"));
        const QJsonObject item = object["item"].toObject();
        QCOMPARE(item["version"].toString(), QStringLiteral("1.10.0"));
        QCOMPARE(item["build"].toString(), QStringLiteral("58"));
        QCOMPARE(item["releaseNotes"].toArray().size(), 2);
    }

    void upToDate() {
        const test::CommandRun run = check("/old.xml");
        // Finding nothing newer is a success too; a failed check is what gives 1.
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines, QStringList{QStringLiteral("1.1 已是最新版本")});
    }

    void failedCheckExitsWithOne() {
        const test::CommandRun run = check("/broken.xml");
        QCOMPARE(run.status, 1);
        QCOMPARE(run.lines, QStringList{QStringLiteral("检查失败：服务器返回 500")});

        const test::CommandRun json = check("/broken.xml", true);
        QCOMPARE(json.status, 1);
        // value(0) gives an empty string if nothing was printed, so the comparisons below fail
        // instead of the read going out of range.
        const QJsonObject object = QJsonDocument::fromJson(json.lines.value(0).toUtf8()).object();
        QCOMPARE(object["status"].toString(), QStringLiteral("failed"));
        // The JSON reason is bare, without the prefix that the plain text puts before it.
        QCOMPARE(object["reason"].toString(), QStringLiteral("服务器返回 500"));
    }

private:
    // checkForUpdate gets the output stream alone, so its failure text is expected there too,
    // among the lines of the run.
    test::CommandRun check(const QString& path, bool json = false) const {
        return test::runCommand(
            [&](const QStringList&, QTextStream& out, QTextStream&) {
                return checkForUpdate(QUrl(m_server->baseUrl() + path), json, out);
            },
            {});
    }

    // Created in init, so check can be called only after that.
    std::unique_ptr<LocalHttpServer> m_server;
};

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "TestUpdateCheck.moc"
