#include "LogCapture.h"
#include "TestData.h"
#include "model/DataCache.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tembrel;

// The cache follows XDG_CACHE_HOME, so each case points it at a folder of its own.
class TestDataCache : public QObject {
    Q_OBJECT

    QString m_cacheHome;

private Q_SLOTS:
    void init() {
        m_cacheHome = test::freshTestFolder(QString::fromLatin1(QTest::currentTestFunction()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cacheHome));
    }

    void livesUnderTheUserCacheFolder() {
        const QString expected = QDir(m_cacheHome).filePath("tembrel");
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
        const QByteArray bytes("[2460000.5,\n\"\xe6\x98\xa5\"]\0tail", 22);
        QVERIFY(!DataCache::read("x.json"));
        QVERIFY(!DataCache::modificationDate("x.json"));
        QVERIFY(DataCache::write(bytes, "x.json"));
        QCOMPARE(DataCache::read("x.json").value_or("none"), bytes);
        QVERIFY(DataCache::write("short", "x.json"));
        QCOMPARE(DataCache::read("x.json").value_or("none"), QByteArray("short"));
        // Replaced in one step: no temporary file is left beside it.
        QCOMPARE(QDir(DataCache::directory()).entryList(QDir::Files), QStringList{"x.json"});
    }

    void modificationDateIsTheFileTime() {
        QVERIFY(DataCache::write("{}", "m.json"));
        const QDateTime old = QDateTime::fromString("2024-02-03T04:05:06Z", Qt::ISODate);
        QFile file(DataCache::fileURL("m.json"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(DataCache::modificationDate("m.json").value_or(Date()).msecsSinceEpoch(),
                 old.toMSecsSinceEpoch());
    }

    void aFolderThatCannotBeMadeFailsWritesWithOneLine() {
        test::useUnwritableCacheHome();
        test::LogCapture log;
        QVERIFY(!DataCache::write("{}", "solar-term-2025.json"));
        QVERIFY(!DataCache::read("solar-term-2025.json"));
        QVERIFY(!DataCache::modificationDate("solar-term-2025.json"));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().startsWith("[DataCache] write failed: solar-term-2025.json - "),
                 qPrintable(log.lines().first()));
        QVERIFY(log.lines().first().size() >
                QStringLiteral("[DataCache] write failed: solar-term-2025.json - ").size());
    }

    void aNameTakenByAFolderFailsWithOneLine() {
        QVERIFY(QDir(DataCache::directory()).mkpath("d.json/inner"));
        test::LogCapture log;
        QVERIFY(!DataCache::write("new", "d.json"));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith("[DataCache] write failed: d.json - "));
        QVERIFY(QFileInfo(DataCache::fileURL("d.json/inner")).isDir());
        QVERIFY(!DataCache::read("d.json"));
    }
};

QTEST_GUILESS_MAIN(TestDataCache)
#include "TestDataCache.moc"
