/*
 * Exercises SubscriptionStore on a real calendars.json in a folder that init() sets before each
 * test. Tests change the list through one store and then open another on the same folder, which
 * shows what actually reached the disk. File mode and raw bytes are read by helpers that bypass
 * the store, so its own reading cannot hide a mistake. Files that are damaged or unreadable, and
 * two stores that write to one file in turn, are covered as well.
 */
#include "LogCapture.h"
#include "TestData.h"
#include "events/SubscriptionStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>
#include <sys/types.h>

using namespace tembrel;

namespace {

// Already in the form the store keeps, so it can be compared as it stands; the webcal address of
// family comes back as https.
const QString work =
    QStringLiteral("https://calendar.example.com/ical/me%40example.com/private-7d1e/basic.ics");
const QString family = QStringLiteral("webcal://family.example.org/shared.ics?token=9f86d0");

// Gives the permission bits without the file type. A failed stat() gives 0, which matches neither
// 0600 nor 0700, so an absent file fails the comparison.
mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// A file that cannot be opened reads as empty. The bytes it is compared with are not empty in any
// row, so the two cases cannot be confused.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// For additions that have to succeed. The function returns a value, so QFAIL with its bare return
// does not fit, and a refusal ends the whole program instead.
CalendarSubscription added(SubscriptionStore& store, const QString& address,
                           const QString& name = QString()) {
    auto result = store.add(address, name);
    if (const auto* refusal = std::get_if<QString>(&result))
        qFatal("refused: %s", qPrintable(*refusal));
    return std::get<CalendarSubscription>(result);
}

} // namespace

class TestSubscriptionStore : public QObject {
    Q_OBJECT

    QString m_folder;

    QString file() const { return m_folder + QStringLiteral("/calendars.json"); }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. The folder is
    // named after the function alone, so the rows of one test all ask for the same name.
    void init() {
        m_folder = test::freshTestFolder(QString::fromLatin1(QTest::currentTestFunction())) +
                   QStringLiteral("/tembrel");
    }

    // Every change is on disk at once, for the user alone, and a store opened later reads it back.
    void changesAreKeptPrivately() {
        SubscriptionStore store(m_folder);
        const CalendarSubscription a = added(store, work, QStringLiteral("工作"));
        const CalendarSubscription b = added(store, family);
        QCOMPARE(a.address, QUrl(work));
        QCOMPARE(b.address, QUrl(QStringLiteral("https://family.example.org/shared.ics?token=9f86d0")));
        QVERIFY(a.namedByUser);
        QCOMPARE(b.name, QStringLiteral("family.example.org"));
        QVERIFY(!b.namedByUser);
        QVERIFY(a.color != b.color);
        // The line break inside the name becomes a space and the outer blanks go: the reopened
        // store has to show "家 庭".
        QVERIFY(store.rename(b.id, QStringLiteral(" 家\n庭 ")));
        QVERIFY(store.setColor(a.id, QStringLiteral("#ABCDEF")));
        QVERIFY(store.setHidden(b.id, true));
        QVERIFY(store.setUseLocalTime(true));
        // Refused changes answer false and alter nothing: the colour read back below is still the
        // one set before, in lower case.
        QVERIFY(!store.setColor(a.id, QStringLiteral("red")));
        QVERIFY(!store.rename(QStringLiteral("no such id"), QStringLiteral("x")));

        QCOMPARE(modeOf(file()), mode_t(0600));
        QCOMPARE(modeOf(m_folder), mode_t(0700));
        // The first store is still open here, so a list written only when the store is destroyed
        // would not be found.
        const SubscriptionStore reopened(m_folder);
        QCOMPARE(reopened.subscriptions(), store.subscriptions());
        QCOMPARE(reopened.subscriptions().size(), 2);
        QCOMPARE(reopened.subscriptions()[0].color, QStringLiteral("#abcdef"));
        QCOMPARE(reopened.subscriptions()[1].name, QStringLiteral("家 庭"));
        QVERIFY(reopened.subscriptions()[1].namedByUser);
        QVERIFY(reopened.subscriptions()[1].hidden);
        QVERIFY(reopened.useLocalTime());

        QVERIFY(store.remove(a.id));
        QCOMPARE(SubscriptionStore(m_folder).subscriptions().size(), 1);
    }

    void refusals_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::newRow("twice") << work << "已经订阅过这个日历：工作";
        // The scheme is normalized before addresses are compared, so the webcal spelling counts as
        // the same feed. The copy is needed because replace() changes the string in place and work
        // is const.
        QTest::newRow("twice, as webcal")
            << QString(work).replace("https://", "webcal://") << "已经订阅过这个日历：工作";
        QTest::newRow("in the clear") << "http://calendar.example.com/x.ics"
                                      << "日历地址会随请求明文传送，请使用 https:// 或 webcal:// 地址";
        QTest::newRow("not an address")
            << "calendar"
            << "请填写以 https:// 或 webcal:// 开头的日历地址，或本地 .ics 文件的路径";
    }
    void refusals() {
        QFETCH(QString, address);
        QFETCH(QString, message);
        SubscriptionStore store(m_folder);
        added(store, work, QStringLiteral("工作"));
        const auto result = store.add(address);
        QVERIFY(std::holds_alternative<QString>(result));
        QCOMPARE(std::get<QString>(result), message);
        QCOMPARE(store.subscriptions().size(), 1);
    }

    // The feed's own name replaces one made from the address, never one the user gave.
    void feedNamesOnlyReplaceMadeUpOnes() {
        SubscriptionStore store(m_folder);
        const CalendarSubscription named = added(store, work, QStringLiteral("我的"));
        const CalendarSubscription unnamed = added(store, family);
        store.adoptFeedName(named.id, QStringLiteral("Work"));
        // The escape character from the feed has to become a space, so that a name cannot carry a
        // terminal control sequence into output.
        store.adoptFeedName(unnamed.id, QStringLiteral("Family\x1b[2J"));
        QCOMPARE(store.find(named.id)->name, QStringLiteral("我的"));
        QCOMPARE(store.find(unnamed.id)->name, QStringLiteral("Family [2J"));
        // Taking the feed's name does not make it one the user gave.
        QVERIFY(!store.find(unnamed.id)->namedByUser);
    }

    void coloursComeFromThePaletteInTurn() {
        SubscriptionStore store(m_folder);
        QStringList colours;
        // One more than the palette holds, so the last addition finds each colour in use and just
        // has to get some palette colour. The hosts differ because a repeated address would be
        // refused and added() would end the program.
        for (int i = 0; i < SubscriptionStore::palette().size() + 1; ++i)
            colours << added(store, QStringLiteral("https://c%1.example.org/a.ics").arg(i)).color;
        QCOMPARE(colours.mid(0, SubscriptionStore::palette().size()), SubscriptionStore::palette());
        QVERIFY(SubscriptionStore::palette().contains(colours.last()));
        // A colour given up is the next one taken.
        QVERIFY(store.remove(store.subscriptions()[2].id));
        // The first round went through the palette in order, so the removed entry 2 had given back
        // palette()[2].
        QCOMPARE(added(store, QStringLiteral("https://new.example.org/a.ics")).color,
                 SubscriptionStore::palette()[2]);
    }

    // What cannot be read is kept aside before the next change writes the list anew, and the
    // records that can be read are kept.
    void damagedFilesAreKeptAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kept");
        const QByteArray good =
            "{\"id\":\"0b5e8a53-8f7a-4d1e-9a55-3b0f1a2c4d6e\",\"name\":\"工作\",\"color\":\"#3b82f6\","
            "\"address\":\"https://calendar.example.com/a.ics\"}";
        QTest::newRow("not JSON") << QByteArray("{\"version\":1,\"calendars\":[") << 0;
        // The record itself is good, but the version decides first, so nothing is kept.
        QTest::newRow("a version from the future")
            << QByteArray("{\"version\":2,\"calendars\":[" + good + "]}") << 0;
        // Only the second record is dropped, for an id that is a path and not a UUID; the good one
        // before it stays, hence 1.
        QTest::newRow("one bad record among good ones")
            << QByteArray("{\"version\":1,\"calendars\":[" + good +
                          ",{\"id\":\"../../etc/"
                          "passwd\",\"name\":\"x\",\"color\":\"#000000\",\"address\":\"https://e.org/\"}]}")
            << 1;
        // The rule for typed addresses holds for stored ones too: http to another machine is not
        // accepted from the file either.
        QTest::newRow("a secret sent in the clear")
            << QByteArray("{\"version\":1,\"calendars\":[{\"id\":\"0b5e8a53-8f7a-4d1e-9a55-3b0f1a2c4d6e\","
                          "\"name\":\"x\",\"color\":\"#3b82f6\",\"address\":\"http://calendar.example.com/"
                          "a.ics\"}]}")
            << 0;
    }
    void damagedFilesAreKeptAside() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kept);
        QVERIFY(test::writeTestFile(file(), bytes));
        // Capturing starts before the store exists, so a message logged while it loads is caught.
        test::LogCapture log;
        SubscriptionStore store(m_folder);
        QCOMPARE(store.subscriptions().size(), kept);
        QVERIFY(log.contains(QStringLiteral(
            "[Calendars] calendars.json 有无法识别的内容，原文件已另存为 calendars.json.damaged")));
        // This addition rewrites calendars.json. The copy has to hold the old bytes unchanged, and
        // the new file has the kept records plus this one, for example 1 + 1 = 2.
        added(store, family);
        QCOMPARE(contents(m_folder + QStringLiteral("/calendars.json.damaged")), bytes);
        QCOMPARE(SubscriptionStore(m_folder).subscriptions().size(), kept + 1);
    }

    // A file that cannot be read at all (here a folder in its place) is never written over.
    void unreadableFilesAreLeftAlone() {
        // Creates a folder named calendars.json, which exists but cannot be read as a file.
        QVERIFY(QDir().mkpath(file()));
        test::LogCapture log;
        SubscriptionStore store(m_folder);
        QVERIFY(store.subscriptions().isEmpty());
        // The addition has to be refused, as accepting it would mean writing over something whose
        // content is unknown.
        QVERIFY(std::holds_alternative<QString>(store.add(work)));
        QVERIFY(QFileInfo(file()).isDir());
        // Loading and the refused addition together leave one message, not two.
        QCOMPARE(log.count(
                     QStringLiteral("[Calendars] 无法读取 calendars.json（not a regular file），不会改动它")),
                 1);
    }

    // The terminal commands and the application share the file: each sees the other's changes, and
    // a change never undoes one made elsewhere.
    void changesFromAnotherProcessAreSeen() {
        SubscriptionStore application(m_folder);
        // Watching has to start before the other store writes, or that change would bring no
        // signal.
        application.watch();
        QSignalSpy changed(&application, &SubscriptionStore::changed);
        SubscriptionStore terminal(m_folder);
        const CalendarSubscription fromTerminal = added(terminal, work);
        // wait() runs the event loop that delivers the signal, returns as soon as it comes and
        // gives up after five seconds.
        QVERIFY(changed.wait(5000));
        QCOMPARE(application.subscriptions(), terminal.subscriptions());

        const CalendarSubscription fromApplication = added(application, family);
        // The terminal store last wrote the list before family was added. Writing its own memory
        // back would lose that entry, so it has to take in the file first. The same goes for the
        // rename below, as no event loop runs in between to tell the application.
        QVERIFY(terminal.setHidden(fromTerminal.id, true));
        QVERIFY(application.rename(fromApplication.id, QStringLiteral("家庭")));
        const SubscriptionStore reopened(m_folder);
        QCOMPARE(reopened.subscriptions().size(), 2);
        QVERIFY(reopened.find(fromTerminal.id)->hidden);
        QCOMPARE(reopened.find(fromApplication.id)->name, QStringLiteral("家庭"));
    }
};

QTEST_GUILESS_MAIN(TestSubscriptionStore)
#include "TestSubscriptionStore.moc"
