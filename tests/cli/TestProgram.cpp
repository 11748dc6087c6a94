#include "LocalHttpServer.h"
#include "TestData.h"
#include "model/DataCache.h"
#include "model/Date.h"
#include "model/HolidayPayload.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

struct Finished {
    int status = -1;
    QString out;
    QString err;
};

// The real executable, waited for through the event loop (a test server may have to answer).
Finished launch(const QStringList& args,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TEMBREL_APP_PATH), args);
    QSignalSpy finished(&process, &QProcess::finished);
    if (!finished.wait(60'000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Libraries that a terminal command has no use for.
const QRegularExpression guiOrNetwork(QStringLiteral(
    "libQt6(Gui|Widgets|DBus|Network)|libxcb|libX11|libEGL|libGL|libfontconfig|libfreetype|libdbus-|"
    "/tray\\.so|/online\\.so|/agenda\\.so"));

// Every shared object the dynamic loader maps while the command runs, as its debug output names them.
QStringList loadedObjects(const QStringList& args) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    const Finished run = launch(args, environment);
    if (run.status != 0)
        qFatal("tembrel %s failed: %s", qPrintable(args.join(u' ')), qPrintable(run.err.right(2000)));
    QStringList objects;
    static const QRegularExpression opened(
        QStringLiteral("file=(\\S+) \\[0\\];  (needed|dynamically loaded) by"));
    for (auto match = opened.globalMatch(run.err); match.hasNext();)
        objects << match.next().captured(1);
    return objects;
}

// This year's and next year's holidays, cached just now: nothing to download.
void cacheFreshHolidays() {
    const int year = Date::now().year();
    for (int y : {year, year + 1}) {
        const QByteArray document =
            HolidayPayload{y, {{"元旦", QStringLiteral("%1-01-01").arg(y), true}}}.encode();
        QVERIFY(DataCache::write(document, DataCache::holidayFileName(y)));
    }
}

} // namespace

// The executable as a user runs it: what it links and loads, its exit statuses, and its two
// private modules found beside it in the build tree.
class TestProgram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { cacheFreshHolidays(); }

    // The libraries the executable needs at start, transitively, as ldd lists them.
    void linksNoGuiOrNetworkLibrary() {
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {QStringLiteral(TEMBREL_APP_PATH)});
        QVERIFY(ldd.waitForFinished(30'000));
        const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        QVERIFY2(libraries.contains(QStringLiteral("libQt6Core.so.6")), qPrintable(libraries));
        QVERIFY2(!libraries.contains(guiOrNetwork), qPrintable(libraries));
    }

    // And what a command maps while it runs: with the holidays cached, not even the network side.
    void commandsLoadNoGuiOrNetworkLibrary_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("cal offline") << QStringList{"cal", "2026-02", "--offline"};
        QTest::newRow("cal") << QStringList{"cal", "2026-02"};
        QTest::newRow("day") << QStringList{"day", "2026-02-17", "--json"};
        QTest::newRow("terms") << QStringList{"terms", "2026"};
        QTest::newRow("help") << QStringList{"--help"};
        QTest::newRow("anniversaries") << QStringList{"anniversaries", "next", "--json"};
    }
    void commandsLoadNoGuiOrNetworkLibrary() {
        QFETCH(QStringList, args);
        const QStringList objects = loadedObjects(args);
        QVERIFY2(objects.filter(QStringLiteral("libQt6Core")).size() == 1, qPrintable(objects.join(u' ')));
        QVERIFY2(objects.filter(guiOrNetwork).isEmpty(), qPrintable(objects.filter(guiOrNetwork).join(u' ')));
    }

    // libical only for the calendar export, in the ics module.
    void onlyTheExportLoadsLibical() {
        const QRegularExpression libical(QStringLiteral("libical|/ics\\.so"));
        QVERIFY(loadedObjects({"anniversaries", "list"}).filter(libical).isEmpty());
        QVERIFY(loadedObjects({"day", "2026-02-17", "--json"}).filter(libical).isEmpty());
        const QStringList exporting = loadedObjects({"anniversaries", "export", "--ics", "--years", "1"});
        QVERIFY2(!exporting.filter(QStringLiteral("/ics.so")).isEmpty(), qPrintable(exporting.join(u' ')));
        QVERIFY(!exporting.filter(QStringLiteral("libical")).isEmpty());
        const Finished run = launch({"anniversaries", "export", "--ics", "--years", "1"});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith(QStringLiteral("BEGIN:VCALENDAR\r\n")));
    }

    // The calendar commands bring libical and the network in the agenda module, never the GUI.
    void theCalendarCommandsLoadTheAgendaModule() {
        for (const QStringList& args :
             {QStringList{"calendars", "list"}, QStringList{"agenda", "--offline"}}) {
            const QStringList objects = loadedObjects(args);
            QVERIFY2(!objects.filter(QStringLiteral("/agenda.so")).isEmpty(), qPrintable(objects.join(u' ')));
            const QRegularExpression gui(QStringLiteral("libQt6(Gui|Widgets|DBus)|libxcb|libX11|/tray\\.so"));
            QVERIFY2(objects.filter(gui).isEmpty(), qPrintable(objects.filter(gui).join(u' ')));
        }
    }

    void exitStatuses_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("firstLine"); // of standard output, or of standard error when empty
        QTest::newRow("help")
            << QStringList{"help", "day"} << 0
            << "usage: tembrel day YYYY-MM-DD [YYYY-MM-DD] [--json] [--offline] [--verbose]";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "tembrel " TEMBREL_APP_VERSION;
        QTest::newRow("a month") << QStringList{"cal", "2026-02", "--offline"} << 0 << "2026-02";
        QTest::newRow("bad usage")
            << QStringList{"cal", "2026-13"} << 2
            << "tembrel cal: not a month of the form YYYY-MM: 2026-13 (usage: tembrel cal "
               "[YYYY-MM] [--json] [--offline] [--verbose])";
        QTest::newRow("bad anniversary")
            << QStringList{"anniversaries", "add", "a", "--lunar", "01-01", "--leap"} << 2
            << "tembrel anniversaries add: a：1901–2099 年间没有闰正月 (usage: tembrel "
               "anniversaries add NAME [--lunar MM-DD] [--solar MM-DD] [--leap] "
               "[--ordinary-month] [--year YYYY] [--birthday] [--nominal-age] [--remind "
               "DAYS] [--at HH:MM])";
        QTest::newRow("unknown command")
            << QStringList{"calendar"} << 2 << "tembrel: unknown command calendar (see tembrel --help)";
    }
    void exitStatuses() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, firstLine);
        const Finished run = launch(args);
        QCOMPARE(run.status, status);
        const QString shown = run.out.isEmpty() ? run.err : run.out;
        QCOMPARE(shown.section(u'\n', 0, 0).trimmed(), firstLine);
    }

    // The online module, found from the executable's own folder, checks for an update.
    void updateCheckThroughTheOnlineModule() {
        QFile feed(QStringLiteral(TEMBREL_UPDATE_FEEDS "/appcast.xml"));
        QVERIFY(feed.open(QIODevice::ReadOnly));
        test::LocalHttpServer server;
        server.serve("/appcast.xml", {200, feed.readAll(), test::LocalHttpServer::Behaviour::answer, {}});
        server.serve("/broken.xml", {500, {}, test::LocalHttpServer::Behaviour::answer, {}});
        const Finished available = launch({QStringLiteral("update-check"), QStringLiteral("--feed"),
                                           server.baseUrl() + QStringLiteral("/appcast.xml")});
        QCOMPARE(available.status, 0);
        QCOMPARE(available.out.section(u'\n', 0, 0), QStringLiteral("1.10.0 可以更新"));
        const Finished failed = launch({QStringLiteral("update-check"), QStringLiteral("--feed"),
                                        server.baseUrl() + QStringLiteral("/broken.xml")});
        QCOMPARE(failed.status, 1);
        QCOMPARE(failed.out, QStringLiteral("检查失败：服务器返回 500\n"));
    }

    // Without a display the tray module, loaded and asked, leaves the terminal this month.
    void withoutADesktopThisMonth() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        const Finished run = launch({}, environment);
        QCOMPARE(run.status, 0);
        QVERIFY2(
            run.err.startsWith(QStringLiteral("tembrel: 没有桌面会话，托盘需要图形桌面；以下为本月日历。\n")),
            qPrintable(run.err));
        QCOMPARE(run.out.section(u'\n', 0, 0).trimmed(),
                 Date::now().chinaDate().toString(QStringLiteral("yyyy-MM")));
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "TestProgram.moc"
