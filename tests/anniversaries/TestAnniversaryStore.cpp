/*
 * Checks how AnniversaryStore reads and changes its JSON file, and above all what it does to the
 * file when something is wrong. A load ends in one of three ways: ok, recovered, where a damaged
 * file is copied aside and replaced by what could be read, or readOnly, where the file is left as
 * it is. modify takes a lock, applies the edit to the list and writes only if the edit and the
 * resulting list are both accepted. The tests therefore look at the disk as well as at the
 * returned status and error.
 */
#include "AnniversaryFixtures.h"
#include "LogCapture.h"
#include "TestData.h"
#include "anniversaries/AnniversaryFormat.h"
#include "anniversaries/AnniversaryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// Gives an empty array for a file that cannot be opened, so a comparison with real contents fails
// instead of passing by accident.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies of damaged files lie beside the original, under its name with a suffix. A folder that
// does not exist yields an empty list.
QStringList asideCopies(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("anniversaries.json.damaged-*")}, QDir::Files);
}

AnniversaryStore::Edit adding(Anniversary anniversary) {
    return [anniversary](std::vector<Anniversary>& list) {
        list.push_back(anniversary);
        return std::optional<QString>();
    };
}

// The row with a repeated name changes the id by replacing its exact text, so the spacing around
// that colon matters.
const QByteArray goodEntry = R"({"id": "1", "name": "妈妈生日", "kind": "birthday", "calendar": "lunar",
                                 "month": 8, "day": 15, "year": 1966, "remindDaysBefore": [0, 3], "remindAt": "08:30"})";

} // namespace

class TestAnniversaryStore : public QObject {
    Q_OBJECT

private:
    QString m_folder;
    QString m_path;

private Q_SLOTS:
    void init() {
        m_folder = freshTestFolder(QStringLiteral("store")) + QStringLiteral("/tembrel");
        m_path = m_folder + QStringLiteral("/anniversaries.json");
    }

    void defaultPathFollowsXdgDataHome_data() {
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute") << QByteArray("/srv/data") << "/srv/data/tembrel/anniversaries.json";
        QTest::newRow("relative is ignored")
            << QByteArray("relative/data") << QDir::homePath() + "/.local/share/tembrel/anniversaries.json";
        QTest::newRow("unset") << QByteArray()
                               << QDir::homePath() + "/.local/share/tembrel/anniversaries.json";
    }
    void defaultPathFollowsXdgDataHome() {
        QFETCH(QByteArray, dataHome);
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome);
        const QString path = AnniversaryStore::defaultPath();
        // Written back before the check, because a failing QTEST returns at once and would leave
        // the variable changed for later tests.
        qputenv("XDG_DATA_HOME", saved);
        QTEST(path, "expected");
    }

    // Written privately, read back the same, every field kept.
    void roundTrip() {
        // The leap second month of 2023 has 29 days, so day 30 shows that the file keeps the date
        // as entered and does not cut it to the month's length.
        Anniversary mother = birthday(lunarAnniversary("妈妈生日", 2, 30, true, 2023), AgeReckoning::nominal);
        mother.keepsLeapMonth = false;
        mother.reminders = {{0, 7}, QTime(20, 15)};
        const Anniversary wedding = solarAnniversary("结婚", 2, 29, 2024);
        const AnniversaryStore store(m_path);
        QVERIFY(!store.modify(adding(mother)).error);
        // The second edit has to add to what the first one wrote, and the change it returns
        // carries the whole list, not just the new entry.
        const auto change = store.modify(adding(wedding));
        QVERIFY(!change.error);
        QCOMPARE(change.contents.anniversaries, (std::vector{mother, wedding}));

        // A new store has nothing in memory, so the list must come from the disk.
        const AnniversaryStore::Contents loaded = AnniversaryStore(m_path).load();
        QCOMPARE(loaded.status, AnniversaryStore::Status::ok);
        QCOMPARE(loaded.anniversaries, (std::vector{mother, wedding}));
        // Only the owner may read or write the file, and only the owner may enter the folder that
        // the store made for it.
        QCOMPARE(modeOf(m_path), 0600);
        QCOMPARE(modeOf(m_folder), 0700);
    }

    void missingFileIsAnEmptyList() {
        const AnniversaryStore::Contents loaded = AnniversaryStore(m_path).load();
        QCOMPARE(loaded.status, AnniversaryStore::Status::ok);
        QVERIFY(loaded.anniversaries.empty());
        // Loading alone must not create the file.
        QVERIFY(!QFileInfo::exists(m_path));
    }

    // A file written by someone else with looser permissions becomes private at the next write.
    void rewriteMakesTheFilePrivate() {
        QVERIFY(writeTestFile(m_path, R"({"version": 1, "anniversaries": [)" + goodEntry + "]}"));
        // This amounts to mode 0604, which differs from the 0600 expected after the write.
        QFile::setPermissions(m_path,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        QVERIFY(!AnniversaryStore(m_path).modify(adding(solarAnniversary("b", 1, 1))).error);
        QCOMPARE(modeOf(m_path), 0600);
        QCOMPARE(AnniversaryStore(m_path).load().anniversaries.size(), 2u);
    }

    // The damaged file is kept aside byte for byte, what could be read stays, and the report says so.
    void damagedFileIsKeptAside_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not JSON") << QByteArray("{\"version\": 1, \"anniv") << 0 << "不是有效的 JSON";
        QTest::newRow("no version") << QByteArray(R"({"anniversaries": []})") << 0
                                    << "缺少版本号或纪念日列表";
        // Entries are judged one by one: month 13 costs only its own entry. The report counts from
        // 1, so the bad one is number 2.
        QTest::newRow("one bad entry among good")
            << QByteArray(R"({"version": 1, "anniversaries": [)" + goodEntry +
                          R"(, {"id": "2", "name": "x", "calendar": "lunar", "month": 13, "day": 1}]})")
            << 1 << "第 2 条：x：月份须在 1 到 12 之间：13";
        // Here both entries are well formed and have different ids; the earlier one stays and the
        // later one is dropped.
        QTest::newRow("a repeated name")
            << QByteArray(R"({"version": 1, "anniversaries": [)" + goodEntry + "," +
                          QByteArray(goodEntry).replace("\"id\": \"1\"", "\"id\": \"2\"") + "]}")
            << 1 << "第 2 条：与前面的条目重名";
        // Text is not converted to a number, so "5" counts as a missing month.
        QTest::newRow("a month given as text")
            << QByteArray(
                   R"({"version": 1, "anniversaries": [{"id": "1", "name": "a", "calendar": "solar", "month": "5", "day": 1}]})")
            << 0 << "第 1 条：日期不完整";
    }
    void damagedFileIsKeptAside() {
        QFETCH(QByteArray, document);
        QFETCH(int, kept);
        QFETCH(QString, reason);
        QVERIFY(writeTestFile(m_path, document));
        // Must exist before the load, whose message it is to catch.
        LogCapture log;

        const AnniversaryStore::Contents loaded = AnniversaryStore(m_path).load();
        QCOMPARE(loaded.status, AnniversaryStore::Status::recovered);
        QCOMPARE(int(loaded.anniversaries.size()), kept);
        QVERIFY2(loaded.problem.contains(reason), qPrintable(loaded.problem));
        const QStringList aside = asideCopies(m_folder);
        // Exactly one copy, checked before its name is used below.
        QCOMPARE(aside.size(), 1);
        QCOMPARE(contentsOf(m_folder + '/' + aside[0]), document);
        QVERIFY(loaded.problem.contains(aside[0]));
        // Even with several things to tell, a damaged load logs a single line.
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines()[0].startsWith("[Anniversaries] "));

        // What was read is now the file; a second load is clean and copies nothing more.
        const AnniversaryStore::Contents again = AnniversaryStore(m_path).load();
        QCOMPARE(again.status, AnniversaryStore::Status::ok);
        QCOMPARE(again.anniversaries, loaded.anniversaries);
        QCOMPARE(asideCopies(m_folder).size(), 1);
    }

    // Neither a later version's file nor one that cannot be read is touched or replaced.
    void foreignFilesAreLeftAlone_data() {
        QTest::addColumn<bool>("asFolder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("later version") << false << "由更新版本的 tembrel 写入";
        QTest::newRow("unreadable") << true << "无法读取纪念日文件";
    }
    void foreignFilesAreLeftAlone() {
        QFETCH(bool, asFolder);
        QFETCH(QString, reason);
        // The version must be judged before the entries. Otherwise the unfamiliar calendar value
        // could pass for damage, and the file would be set aside and rewritten.
        const QByteArray later =
            R"({"version": 2, "anniversaries": [{"id": "1", "name": "a", "calendar": "moon"}]})";
        // A folder at the file's path cannot be opened for reading, whatever rights the test runs
        // with.
        if (asFolder)
            QVERIFY(QDir().mkpath(m_path));
        else
            QVERIFY(writeTestFile(m_path, later));
        LogCapture log;
        const AnniversaryStore store(m_path);

        const AnniversaryStore::Contents loaded = store.load();
        QCOMPARE(loaded.status, AnniversaryStore::Status::readOnly);
        QVERIFY2(loaded.problem.contains(reason), qPrintable(loaded.problem));
        // modify meets the same obstacle as load and has to refuse with the same reason, even
        // though the edit itself is valid.
        const auto change = store.modify(adding(solarAnniversary("b", 1, 1)));
        QVERIFY(change.error);
        QVERIFY(change.error->contains(reason));
        QCOMPARE(change.contents.status, AnniversaryStore::Status::readOnly);
        QCOMPARE(QFileInfo(m_path).isDir(), asFolder);
        if (!asFolder)
            QCOMPARE(contentsOf(m_path), later);
        QVERIFY(asideCopies(m_folder).isEmpty());
    }

    // An edit that refuses or leaves an invalid list writes nothing.
    void refusedEditsWriteNothing() {
        const AnniversaryStore store(m_path);
        QVERIFY(!store.modify(adding(solarAnniversary("a", 1, 1))).error);
        const QByteArray before = contentsOf(m_path);

        // Text returned by the edit is a refusal, and it comes back unchanged as the error.
        const auto refused =
            store.modify([](std::vector<Anniversary>&) { return std::optional<QString>("不行"); });
        QCOMPARE(refused.error, std::optional<QString>("不行"));
        Anniversary sameName = solarAnniversary("a", 3, 3);
        sameName.id = QStringLiteral("other");
        // This edit raises no objection; the refusal comes from checking the list it leaves, where
        // two entries share a name.
        const auto invalid = store.modify(adding(sameName));
        QCOMPARE(invalid.error, std::optional<QString>("已有名为“a”的纪念日"));
        // The returned contents leave out the rejected entry.
        QCOMPARE(invalid.contents.anniversaries.size(), 1u);
        QCOMPARE(contentsOf(m_path), before);
    }

    // Another process holding the lock keeps this one from writing over its edit.
    void lockedByAnotherWriter() {
        // QLockFile does not create folders, so the folder must be there before the lock is taken.
        QVERIFY(QDir().mkpath(m_folder));
        // The name must match the one the store locks. A second lock object is kept out by the
        // file itself, so this process can play the other writer.
        QLockFile other(m_path + ".lock");
        QVERIFY(other.tryLock(0));
        LogCapture log;
        const auto change = AnniversaryStore(m_path).modify(adding(solarAnniversary("a", 1, 1)));
        QVERIFY(change.error);
        // The report names the cause, and the next check shows that no file was written without
        // the lock.
        QVERIFY(change.error->contains("正被另一个 tembrel 使用"));
        QVERIFY(!QFileInfo::exists(m_path));
        other.unlock();
        // The same edit succeeds once the lock is free, so the lock alone was the obstacle.
        QVERIFY(!AnniversaryStore(m_path).modify(adding(solarAnniversary("a", 1, 1))).error);
    }

    void writeFailureIsReported() {
        // An ordinary file stands where a parent folder is needed, so the store cannot create its
        // folder.
        const QString blocker = freshTestFolder(QStringLiteral("store-blocked")) + "/file";
        QVERIFY(writeTestFile(blocker, "x"));
        LogCapture log;
        const auto change = AnniversaryStore(blocker + "/tembrel/anniversaries.json")
                                .modify(adding(solarAnniversary("a", 1, 1)));
        QVERIFY(change.error);
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines()[0].startsWith("[Anniversaries] "));
    }
};

QTEST_GUILESS_MAIN(TestAnniversaryStore)
#include "TestAnniversaryStore.moc"
