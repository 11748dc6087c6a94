/*
 * Runs calendars and agenda in the test process against feeds from a local HTTP server or from
 * files, and checks output, exit status, the subscription list and the cached copies. The usual
 * path is add, which stores the address and fetches at once, then list or refresh, then agenda,
 * which reads the cached copy. The list and the cache outlast a single command, so init clears
 * both and starts a new server. An address can itself be a secret, so runs with the secret address
 * are searched for its parts.
 */
#include "CommandLineRun.h"
#include "FeedFixtures.h"
#include "LocalHttpServer.h"
#include "TestData.h"
#include "cli/PrivateModule.h"
#include "events/FeedCache.h"
#include "events/SubscriptionStore.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>

using namespace tembrel;
using test::LocalHttpServer;

namespace {

// Both the folder and the token act as secrets, so that printing the path without its query would
// be noticed too.
const QByteArray secretPath = "/private-8c2f/cal.ics?token=s3cr3t";

test::CommandRun tembrelRun(const QStringList& args) {
    return test::runTembrel(args);
}

// A line that is not a JSON object gives an empty one, and its values then fail the comparisons.
QJsonObject jsonLine(const QString& line) {
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

// A plain 200 answer carrying this body.
LocalHttpServer::Response ok(const QByteArray& body) {
    return {200, body, LocalHttpServer::Behaviour::answer, {}};
}

// An absolute path to a feed on disk, which add takes in place of a web address.
QString feedPath(const QString& name) {
    return QStringLiteral(TEMBREL_EVENT_FEEDS "/") + name;
}

// Neither the secret path nor its token in anything the command printed.
bool keepsSecret(const test::CommandRun& run) {
    // Errors count as output here: a failed fetch must not quote the address either.
    const QString all = run.lines.join(u'\n') + run.error;
    return !all.contains(QStringLiteral("s3cr3t")) && !all.contains(QStringLiteral("private-8c2f"));
}

// "start end title" of each agenda line in JSON.
QStringList agendaRows(const test::CommandRun& run) {
    QStringList rows;
    for (const QString& line : run.lines) {
        const QJsonObject o = jsonLine(line);
        // A missing start, end or title leaves its place empty, so the row no longer matches the
        // expected text.
        rows << QStringLiteral("%1 %2 %3%4")
                    .arg(o.value("start").toString(), o.value("end").toString(), o.value("title").toString(),
                         o.value("allDay").toBool() ? QStringLiteral(" (all day)") : QString());
    }
    return rows;
}

} // namespace

class TestCalendarsCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalHttpServer> m_server;

    // Needs the server, so it can be used only between init and cleanup.
    QString secretAddress() const { return m_server->baseUrl() + QString::fromLatin1(secretPath); }

private Q_SLOTS:
    void initTestCase() { PrivateModule::setFolderForTesting(QStringLiteral(TEMBREL_MODULE_DIR)); }

    // The settings folder is fixed for the process (QSettings keeps the first one it sees), so
    // each test empties the list and the cache instead.
    void init() {
        QFile::remove(SubscriptionStore::standardFolder() + u'/' + SubscriptionStore::fileName);
        QDir(FeedCache::folder()).removeRecursively();
        m_server = std::make_unique<LocalHttpServer>();
    }
    void cleanup() { m_server.reset(); }

    // A calendar added by its secret address is fetched at once and takes the feed's name; list,
    // refresh and remove name it by host only, and remove takes its copy along.
    void addListRemoveKeepTheAddressSecret() {
        m_server->serve(secretPath, ok(test::feedFile(QStringLiteral("weekly-meeting.ics"))));
        // Added without a name: 工作 comes from the feed itself.
        const test::CommandRun added = tembrelRun({"calendars", "add", secretAddress()});
        QCOMPARE(added.status, 0);
        QCOMPARE(added.lines.size(), 1);
        QVERIFY2(
            added.lines.first().startsWith(QStringLiteral("已添加 工作（%1/…）：").arg(m_server->baseUrl())),
            qPrintable(added.lines.first()));
        QVERIFY(added.lines.first().endsWith(QStringLiteral("4 个日程")));
        QVERIFY(keepsSecret(added));
        struct stat info {};
        const QString listFile = SubscriptionStore::standardFolder() + u'/' + SubscriptionStore::fileName;
        QCOMPARE(::stat(QFile::encodeName(listFile).constData(), &info), 0);
        // The list holds the full addresses, so only its owner may read or write it. The mask
        // drops the file type and leaves the permission bits.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));

        const test::CommandRun listed = tembrelRun({"calendars", "list", "--json"});
        QCOMPARE(listed.status, 0);
        QCOMPARE(listed.lines.size(), 1);
        const QJsonObject calendar = jsonLine(listed.lines.first());
        QCOMPARE(calendar.value("name").toString(), QStringLiteral("工作"));
        QCOMPARE(calendar.value("address").toString(), m_server->baseUrl() + QStringLiteral("/…"));
        QCOMPARE(calendar.value("events").toInt(), 4);
        // The default of true makes a missing key fail here instead of passing as false.
        QCOMPARE(calendar.value("hidden").toBool(true), false);
        QVERIFY(calendar.value("error").isNull());
        QVERIFY(QDateTime::fromString(calendar.value("updated").toString(), Qt::ISODate).isValid());
        QVERIFY(keepsSecret(listed));

        const test::CommandRun refreshed = tembrelRun({"calendars", "refresh"});
        QCOMPARE(refreshed.status, 0);
        QVERIFY(keepsSecret(refreshed));

        // The cached copy is named after the calendar's id. Checking that it exists first gives
        // meaning to the check that remove deleted it.
        const QString id = calendar.value("id").toString();
        QVERIFY(QFileInfo::exists(FeedCache::folder() + u'/' + id + QStringLiteral(".ics")));
        const test::CommandRun removed = tembrelRun({"calendars", "remove", "工作"});
        QCOMPARE(removed.status, 0);
        QVERIFY(keepsSecret(removed));
        QVERIFY(!QFileInfo::exists(FeedCache::folder() + u'/' + id + QStringLiteral(".ics")));
        QVERIFY(tembrelRun({"calendars", "list"}).lines.isEmpty());
    }

    // A feed that fails stays subscribed, and says why wherever it is listed; once it answers,
    // the refresh succeeds and the agenda has its events.
    void aFailingFeedShowsItsError() {
        m_server->serve(secretPath, {503, "busy", LocalHttpServer::Behaviour::answer, {}});
        // The name is given because a feed that does not answer cannot supply one.
        const test::CommandRun added = tembrelRun({"calendars", "add", secretAddress(), "--name", "团队"});
        // Adding succeeds although the fetch failed; the reason goes to the error stream and is
        // kept for later listings.
        QCOMPARE(added.status, 0);
        QVERIFY(added.lines.first().contains(QStringLiteral("尚未取得；上次刷新失败：")));
        QVERIFY(added.error.contains(QStringLiteral("503")));
        QVERIFY(keepsSecret(added));

        const QJsonObject listed = jsonLine(tembrelRun({"calendars", "list", "--json"}).lines.value(0));
        QVERIFY(listed.value("error").toString().contains(QStringLiteral("503")));
        // Null tells a feed that was never read from one that has no events.
        QVERIFY(listed.value("events").isNull());
        QVERIFY(listed.value("updated").isNull());

        const test::CommandRun failed = tembrelRun({"calendars", "refresh"});
        // Refresh exits 1 when a feed fails, unlike add, since fetching is all it has to do.
        QCOMPARE(failed.status, 1);
        QVERIFY(failed.error.contains(QStringLiteral("团队")));
        QVERIFY(keepsSecret(failed));
        // Nothing to show for it: the agenda says so and fails.
        const test::CommandRun missing = tembrelRun({"agenda", "2025-03-03"});
        QCOMPARE(missing.status, 1);
        QVERIFY(missing.lines.isEmpty());
        QVERIFY(missing.error.contains(QStringLiteral("团队")));

        // The same address answers from here on, so the calendar recovers without being added
        // again.
        m_server->serve(secretPath, ok(test::feedFile(QStringLiteral("weekly-meeting.ics"))));
        QCOMPARE(tembrelRun({"calendars", "refresh"}).status, 0);
        const test::CommandRun agenda = tembrelRun({"agenda", "2025-03-03"});
        QCOMPARE(agenda.status, 0);
        QCOMPARE(agenda.lines, QStringList{QStringLiteral("2025-03-03 10:00–11:00  周会  · 团队")});
        QVERIFY(agenda.error.isEmpty());

        // A failure now keeps the copy: the agenda still lists it, with a warning.
        m_server->serve(secretPath, {404, "gone", LocalHttpServer::Behaviour::answer, {}});
        QCOMPARE(tembrelRun({"calendars", "refresh"}).status, 1);
        const test::CommandRun stale = tembrelRun({"agenda", "2025-03-03"});
        // With an earlier copy to show, the agenda succeeds and only warns, where without one it
        // failed.
        QCOMPARE(stale.status, 0);
        QCOMPARE(stale.lines.size(), 1);
        QVERIFY(stale.error.contains(QStringLiteral("上次取得的内容")));
    }

    // A copy fetched in the last half hour is used as it is; refresh asks again.
    void theAgendaUsesAFreshCopy() {
        m_server->serve(secretPath, ok(test::feedFile(QStringLiteral("new-york-evening.ics"))));
        QCOMPARE(tembrelRun({"calendars", "add", secretAddress()}).status, 0);
        // The served feed is exchanged after the first fetch, so the copy and the server now
        // differ.
        m_server->serve(secretPath, ok(test::feedFile(QStringLiteral("weekly-meeting.ics"))));
        m_server->clearRequests();
        // Either feed has one event in this range, on 15 January or on 3 March, so the count alone
        // cannot tell them apart. The empty request log shows that the copy was used.
        QCOMPARE(tembrelRun({"agenda", "2025-01-15", "2025-03-03"}).lines.size(), 1);
        QVERIFY(m_server->requests().isEmpty());
        QCOMPARE(tembrelRun({"calendars", "refresh"}).status, 0);
        // Refresh fetches no matter how recent the copy is, and makes one request for the one
        // calendar.
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(tembrelRun({"agenda", "2025-01-15", "2025-03-03", "--offline"}).lines.size(), 1);
    }

    // In agenda order across calendars, with the times in China's frame and its offset; an
    // all-day event spans its days' midnights; hidden calendars are left out.
    void theAgendaListsOccurrencesInOrder() {
        for (const char* feed : {"all-day.ics", "new-york-evening.ics", "weekly-meeting.ics"})
            QCOMPARE(tembrelRun({"calendars", "add", feedPath(QString::fromLatin1(feed))}).status, 0);
        const test::CommandRun january = tembrelRun({"agenda", "2025-01-16", "--json"});
        QCOMPARE(january.status, 0);
        // 10:30 in New York is 23:30 in China, so the call touches the 16th of China's calendar.
        QCOMPARE(agendaRows(january),
                 QStringList{"2025-01-15T23:30:00+08:00 2025-01-16T01:30:00+08:00 和纽约开会"});
        const QJsonObject call = jsonLine(january.lines.first());
        // The calendar goes by its file's name without the extension.
        QCOMPARE(call.value("calendar").toString(), QStringLiteral("new-york-evening"));

        const test::CommandRun autumn = tembrelRun({"agenda", "2025-02-15", "2025-03-10", "--json"});
        // An all-day event ends at the midnight after its last day. The 10th, the last day asked
        // for, is included.
        QCOMPARE(agendaRows(autumn),
                 (QStringList{"2025-02-15T00:00:00+08:00 2025-02-16T00:00:00+08:00 小明生日 (all day)",
                              "2025-03-03T10:00:00+08:00 2025-03-03T11:00:00+08:00 周会",
                              "2025-03-10T10:00:00+08:00 2025-03-10T11:00:00+08:00 周会"}));
        const test::CommandRun october = tembrelRun({"agenda", "2025-10-02", "2025-10-10"});
        // The trip began before the range but covers 2 October, so it is shown with its full span.
        QCOMPARE(october.lines, (QStringList{QStringLiteral("2025-10-01–10-03 全天  国庆出游  · all-day"),
                                             QStringLiteral("2025-10-10 全天  看牙  · all-day")}));

        // The list keeps the order of adding, so the first entry is all-day.ics.
        const QString allDayId =
            jsonLine(tembrelRun({"calendars", "list", "--json"}).lines.first()).value("id").toString();
        // Hidden straight through the store; the next command reads the list again and sees the
        // change.
        SubscriptionStore().setHidden(allDayId, true);
        // Both October events come from that calendar, so nothing is left, while the list below
        // still shows it, marked as hidden.
        QVERIFY(tembrelRun({"agenda", "2025-10-02", "2025-10-10"}).lines.isEmpty());
        QVERIFY(tembrelRun({"calendars", "list"}).lines.first().contains(QStringLiteral("已隐藏")));
    }

    // --local places the times in the machine's zone, and the days with them.
    void localTimesFollowTheMachinesZone() {
        QCOMPARE(tembrelRun({"calendars", "add", feedPath(QStringLiteral("new-york-evening.ics"))}).status,
                 0);
        // The application runs as a child process so that the zone can be set for it alone. The
        // rest of the environment is passed on, so it finds the subscription made above.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TZ"), QStringLiteral("America/New_York"));
        const auto agenda = [&](const QStringList& args) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral(TEMBREL_APP_PATH), QStringList{"agenda"} + args);
            // The lambda has to return a string, so a failed run stops the test program instead of
            // using QCOMPARE.
            if (!process.waitForFinished(60'000) || process.exitCode() != 0)
                qFatal("tembrel agenda failed: %s", process.readAllStandardError().constData());
            return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        };
        // The call runs from 10:30 to 12:30 on the 15th in New York and does not touch the 16th
        // there.
        QVERIFY(agenda({"2025-01-16", "--local", "--json"}).isEmpty());
        QCOMPARE(jsonLine(agenda({"2025-01-15", "--local", "--json"})).value("start").toString(),
                 QStringLiteral("2025-01-15T10:30:00-05:00"));
        // Without --local the machine's zone has no effect, and the same call is again listed for
        // the 16th in China's time.
        QCOMPARE(jsonLine(agenda({"2025-01-16", "--json"})).value("start").toString(),
                 QStringLiteral("2025-01-15T23:30:00+08:00"));
    }

    // Two calendars of one name are removed by id; a name that is none changes nothing.
    void removeNeedsOneCalendar() {
        for (const char* feed : {"all-day.ics", "weekly-meeting.ics"})
            QCOMPARE(
                tembrelRun({"calendars", "add", feedPath(QString::fromLatin1(feed)), "--name", "家"}).status,
                0);
        // With two matches nothing is removed; the message gives their number, and the id has to
        // be used.
        const test::CommandRun twice = tembrelRun({"calendars", "remove", "家"});
        QCOMPARE(twice.status, 1);
        QVERIFY(twice.error.contains(QStringLiteral("有 2 个名为“家”的日历")));
        QCOMPARE(tembrelRun({"calendars", "remove", "无此日历"}).status, 1);
        const QString id =
            jsonLine(tembrelRun({"calendars", "list", "--json"}).lines.first()).value("id").toString();
        QCOMPARE(tembrelRun({"calendars", "remove", id}).status, 0);
        const QStringList left = tembrelRun({"calendars", "list"}).lines;
        QCOMPARE(left.size(), 1);
        // The names are equal, so the address shows which one is left: the first was removed, the
        // second stayed.
        QVERIFY(left.first().contains(QStringLiteral("weekly-meeting.ics")));
    }

    // Bad usage exits 2 without loading the module; a refused address exits 1 and adds nothing.
    void badInputIsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("add without address")
            << QStringList{"calendars", "add"} << 2 << "expected one argument";
        // A name of blanks alone counts as empty.
        QTest::newRow("add, empty name")
            << QStringList{"calendars", "add", "/tmp/a.ics", "--name", " "} << 2 << "--name is empty";
        QTest::newRow("list with argument")
            << QStringList{"calendars", "list", "x"} << 2 << "unexpected argument: x";
        // The form is right, but February has no 30th, so it is refused as not being a date.
        QTest::newRow("agenda, not a day")
            << QStringList{"agenda", "2025-02-30"} << 2 << "not a date of the form YYYY-MM-DD: 2025-02-30";
        QTest::newRow("agenda backwards")
            << QStringList{"agenda", "2025-03-02", "2025-03-01"} << 2 << "TO is before FROM";
        QTest::newRow("agenda, three days") << QStringList{"agenda", "2025-03-01", "2025-03-02", "2025-03-03"}
                                            << 2 << "unexpected argument: 2025-03-03";
        // The expected message is complete up to its end and names no address, as the refused one
        // may hold a secret.
        QTest::newRow("plain http elsewhere")
            << QStringList{"calendars", "add", "http://calendar.example.com/s3cr3t.ics"} << 1
            << "tembrel calendars add: 日历地址会随请求明文传送，请使用 https:// 或 webcal:// 地址";
        // A bare file name is not taken as a local file, while the absolute paths from feedPath
        // are.
        QTest::newRow("not an address")
            << QStringList{"calendars", "add", "calendar.ics"} << 1
            << "tembrel calendars add: 请填写以 https:// 或 webcal:// 开头的日历地址，或本地 .ics 文件的路径";
    }
    void badInputIsRefused() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, reason);
        const test::CommandRun run = tembrelRun(args);
        QCOMPARE(run.status, status);
        // There are two forms of error: a refused address gives its full text from the start,
        // while a usage error has the command before the reason and the usage after it.
        QVERIFY2(run.error.startsWith(reason) ||
                     run.error.contains(QStringLiteral(": ") + reason + QStringLiteral(" (usage:")),
                 qPrintable(run.error));
        QVERIFY(run.lines.isEmpty());
        // Since init deletes the list before every row, a file here could only come from this run.
        QVERIFY(!QFileInfo::exists(SubscriptionStore::standardFolder() + u'/' + SubscriptionStore::fileName));
    }

    // The same address twice is one calendar.
    void anAddressIsAddedOnce() {
        const QString path = feedPath(QStringLiteral("all-day.ics"));
        QCOMPARE(tembrelRun({"calendars", "add", path}).status, 0);
        const test::CommandRun again = tembrelRun({"calendars", "add", QStringLiteral("file://") + path});
        QCOMPARE(again.status, 1);
        QVERIFY(again.error.contains(QStringLiteral("已经订阅过这个日历")));
        QCOMPARE(tembrelRun({"calendars", "list"}).lines.size(), 1);
    }
};

// The local server and the command share this process and its core application; no display is
// needed.
QTEST_GUILESS_MAIN(TestCalendarsCommand)
#include "TestCalendarsCommand.moc"
