/*
 * Runs DataCache against a real file system, giving it missing files, full disks and foreign
 * objects in place of its files and folder. Before a case runs, init() aims XDG_CACHE_HOME at that
 * case's folder; the case then plants an obstacle or swaps the write call, and checks what
 * DataCache returns, what it logged and what is left on disk. The environment variable, roomLeft
 * and the installed write function are process-wide, so a case that changes the write function has
 * to put it back before it can fail.
 */
#include "LogCapture.h"
#include "TestData.h"
#include "model/DataCache.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace tembrel;

namespace {

// A disk with this many bytes of room left, as write(2) sees it.
std::atomic<qsizetype> roomLeft{0};

// Hands out the room that is left as a short write, then fails. With 100 bytes of room and 3000
// asked for, the first call passes on 100 and the next returns -1 with ENOSPC, so the caller has
// to cope with both a partial count and an error.
ssize_t writeToFullDisk(int fd, const void* bytes, std::size_t count) {
    const qsizetype taken = std::min(qsizetype(count), roomLeft.load());
    if (taken == 0) {
        errno = ENOSPC;
        return -1;
    }
    roomLeft -= taken;
    return ::write(fd, bytes, std::size_t(taken));
}

// The fallback text keeps a file that cannot be opened apart from one that is empty.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

// Hidden and System are listed too, so a dot-named temporary file, a FIFO or a broken link cannot
// go unnoticed.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// The cache follows XDG_CACHE_HOME, so each case points it at a folder of its own.
class TestDataCache : public QObject {
    Q_OBJECT

    QString m_cacheHome;

private Q_SLOTS:
    // Qt Test calls this before each data row as well, and the rows of one case share a folder
    // name. They rely on the folder being handed over empty: QFile::link, for one, fails on a name
    // that is taken.
    void init() {
        m_cacheHome = test::freshTestFolder(QString::fromLatin1(QTest::currentTestFunction()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cacheHome));
    }

    void livesUnderTheUserCacheFolder() {
        const QString expected = QDir(m_cacheHome).filePath("tembrel");
        // Has to come before directory(), since it shows that the call itself creates the folder.
        QVERIFY(!QFileInfo::exists(expected));
        QCOMPARE(DataCache::directory(), expected);
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(DataCache::fileURL("holiday-2025.json"), expected + "/holiday-2025.json");
    }

    void fileNamesComeFromYears() {
        QCOMPARE(DataCache::solarTermFileName(2025), QStringLiteral("solar-term-2025.json"));
        QCOMPARE(DataCache::holidayFileName(1901), QStringLiteral("holiday-1901.json"));
    }

    void writeThenReadRoundTrips() {
        // The explicit length carries the bytes past the NUL; without it the array would end after
        // 18 bytes and the round trip would say nothing about binary content.
        const QByteArray bytes("[2460000.5,\n\"\xe6\x98\xa5\"]\0tail", 22);
        QVERIFY(!DataCache::read("x.json"));
        QVERIFY(!DataCache::modificationDate("x.json"));
        QVERIFY(DataCache::write(bytes, "x.json"));
        QCOMPARE(DataCache::read("x.json").value_or("none"), bytes);
        // Shorter than the first content on purpose: overwriting in place without truncating would
        // leave the old tail behind.
        QVERIFY(DataCache::write("short", "x.json"));
        QCOMPARE(DataCache::read("x.json").value_or("none"), QByteArray("short"));
        // Replaced in one step: no temporary file is left beside it.
        QCOMPARE(QDir(DataCache::directory()).entryList(QDir::Files), QStringList{"x.json"});
    }

    void modificationDateIsTheFileTime() {
        QVERIFY(DataCache::write("{}", "m.json"));
        const QDateTime old = QDateTime::fromString("2024-02-03T04:05:06Z", Qt::ISODate);
        QFile file(DataCache::fileURL("m.json"));
        // ReadWrite keeps the content, and setFileTime needs an open file.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(DataCache::modificationDate("m.json").value_or(Date()).msecsSinceEpoch(),
                 old.toMSecsSinceEpoch());
    }

    // Replaces the cache home that init() set. The write, the read and the date query all fail,
    // yet one line is logged in total, so the two queries must stay silent here.
    void aFolderThatCannotBeMadeFailsWritesWithOneLine() {
        test::useUnwritableCacheHome();
        test::LogCapture log;
        QVERIFY(!DataCache::write("{}", "solar-term-2025.json"));
        QVERIFY(!DataCache::read("solar-term-2025.json"));
        QVERIFY(!DataCache::modificationDate("solar-term-2025.json"));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().startsWith("[DataCache] write failed: solar-term-2025.json - "),
                 qPrintable(log.lines().first()));
        // Only requires that some reason follows the prefix, as its wording depends on the system.
        QVERIFY(log.lines().first().size() >
                QStringLiteral("[DataCache] write failed: solar-term-2025.json - ").size());
    }

    void aFullDiskKeepsTheFileThatWasThere_data() {
        QTest::addColumn<qsizetype>("room");
        QTest::newRow("no room at all") << qsizetype(0);
        QTest::newRow("room for part of the file") << qsizetype(100);
    }
    void aFullDiskKeepsTheFileThatWasThere() {
        QFETCH(qsizetype, room);
        // Old and new content differ in both length and letter, so a mixture of the two could not
        // pass as the old file.
        const QByteArray good(2748, 'g');
        QVERIFY(DataCache::write(good, "holiday-2026.json"));
        roomLeft = room;
        DataCache::setWriteFunctionForTesting(writeToFullDisk);
        test::LogCapture log;
        const bool written = DataCache::write(QByteArray(3000, 'n'), "holiday-2026.json");
        // Restored before the first check, because a failing QVERIFY returns from the function at
        // once and would leave later cases writing to the full disk.
        DataCache::setWriteFunctionForTesting(nullptr);
        QVERIFY(!written);
        // The reason must be the text of ENOSPC itself, so the errno of the failed write has to
        // outlive any cleanup done before logging.
        QCOMPARE(log.lines(),
                 QStringList{"[DataCache] write failed: holiday-2026.json - " + qt_error_string(ENOSPC)});
        QCOMPARE(DataCache::read("holiday-2026.json").value_or("none"), good);
        QCOMPARE(entries(DataCache::directory()), QStringList{"holiday-2026.json"});
    }

    // What stands in place of a cache file is not followed, read or waited on: it reads as
    // missing, with one line, and the next write replaces it.
    void anythingButASmallFileReadsAsMissing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << "fifo"
                              << "not a regular file";
        QTest::newRow("link to /dev/zero") << "zero"
                                           << "a symbolic link, not followed";
        QTest::newRow("link to a good file") << "link"
                                             << "a symbolic link, not followed";
        // 3 << 30 is 3221225472, and the limit in the message is 1 MiB.
        QTest::newRow("3 GiB file") << "huge"
                                    << "3221225472 bytes, more than the 1048576 a cache file may have";
    }
    void anythingButASmallFileReadsAsMissing() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // The obstacles are created directly at this path, so the case counts on the cache folder
        // existing once fileURL() has returned.
        const QString path = DataCache::fileURL("holiday-2026.json");
        const QString outside = QDir(m_cacheHome).filePath("outside.json");
        QVERIFY(test::writeTestFile(outside, R"({"year":2026,"days":[]})"));
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "zero")
            QVERIFY(QFile::link("/dev/zero", path));
        else if (kind == "link")
            QVERIFY(QFile::link(outside, path));
        else {
            // Resizing an empty file only sets its length, so on file systems with sparse files
            // the 3 GiB take up almost no disk space.
            QFile sparse(path);
            QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(3) << 30));
        }
        test::LogCapture log;
        QVERIFY(!DataCache::read("holiday-2026.json"));
        QVERIFY(!DataCache::modificationDate("holiday-2026.json"));
        // Two calls, one line: modificationDate() gives no value for the same obstacle but adds
        // nothing to the log.
        QCOMPARE(log.lines(), QStringList{"[DataCache] read failed: holiday-2026.json - " + reason});

        QVERIFY(DataCache::write("fresh", "holiday-2026.json"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(DataCache::read("holiday-2026.json").value_or("none"), QByteArray("fresh"));
        // Matters most for the row that links here: a write that went through the link would have
        // put "fresh" into this file.
        QCOMPARE(contents(outside), QByteArray(R"({"year":2026,"days":[]})"));
    }

    void aDanglingLinkIsReplacedNotFollowed() {
        const QString target = QDir(m_cacheHome).filePath("elsewhere.json");
        QVERIFY(QFile::link(target, DataCache::fileURL("solar-term-2026.json")));
        QVERIFY(DataCache::write("[]", "solar-term-2026.json"));
        // Opening the link for writing with creation allowed would have made the target, so its
        // absence shows the link itself was replaced.
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!QFileInfo(DataCache::fileURL("solar-term-2026.json")).isSymLink());
        QCOMPARE(DataCache::read("solar-term-2026.json").value_or("none"), QByteArray("[]"));
    }

    void theFolderIsTheUsersAlone() {
        const QString folder = QDir(m_cacheHome).filePath("tembrel");
        QVERIFY(QDir().mkpath(folder));
        // mkpath() is subject to the umask, so the mode is set explicitly to make sure the folder
        // starts out open to others and the write has something to tighten.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        QVERIFY(DataCache::write("{}", "x.json"));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
        // The mask drops the file type bits that st_mode also holds.
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
    }

    void aLinkInPlaceOfTheFolderIsNotUsed() {
        const QString elsewhere = test::freshTestFolder("elsewhere");
        QVERIFY(QFile::link(elsewhere, QDir(m_cacheHome).filePath("tembrel")));
        test::LogCapture log;
        QVERIFY(!DataCache::write("{}", "x.json"));
        QVERIFY(!DataCache::read("x.json"));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().startsWith("[DataCache] write failed: x.json - the cache folder: "),
                 qPrintable(log.lines().first()));
        // The link leads to a usable folder, so a write that followed it would have succeeded and
        // left an entry here.
        QCOMPARE(entries(elsewhere), QStringList());
    }

    void aNameTakenByAFolderFailsWithOneLine() {
        // The inner folder keeps d.json from being empty, so a plain rmdir could not clear the way
        // for the new file.
        QVERIFY(QDir(DataCache::directory()).mkpath("d.json/inner"));
        test::LogCapture log;
        QVERIFY(!DataCache::write("new", "d.json"));
        // Counted before the read below, so the one line belongs to the write alone.
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith("[DataCache] write failed: d.json - "));
        QVERIFY(QFileInfo(DataCache::fileURL("d.json/inner")).isDir());
        QVERIFY(!DataCache::read("d.json"));
        // The failed write must also have removed any temporary file it made.
        QCOMPARE(entries(DataCache::directory()), QStringList{"d.json"});
    }
};

QTEST_GUILESS_MAIN(TestDataCache)
#include "TestDataCache.moc"
