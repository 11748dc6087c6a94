/*
 * Checks that an AnniversaryBook keeps its list in step with its file: a write through a separate
 * AnniversaryStore arrives with the changed signal, while the book's own edit is announced once.
 * Book and store share nothing but the path that init sets up anew for each test.
 */
#include "AnniversaryFixtures.h"
#include "LogCapture.h"
#include "TestData.h"
#include "anniversaries/AnniversaryBook.h"

#include <QSignalSpy>
#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

namespace {

AnniversaryStore::Edit adding(Anniversary anniversary) {
    // The lambda holds its own copy, so the edit outlives the argument. An empty optional means
    // the edit has no objection.
    return [anniversary](std::vector<Anniversary>& list) {
        list.push_back(anniversary);
        return std::optional<QString>();
    };
}

} // namespace

class TestAnniversaryBook : public QObject {
    Q_OBJECT

private:
    QString m_path;

private Q_SLOTS:
    void init() {
        m_path = freshTestFolder(QStringLiteral("book")) + QStringLiteral("/tembrel/anniversaries.json");
    }

    // An edit by another program (the terminal commands) shows without a restart.
    void seesWritesByOthers() {
        AnniversaryBook book{AnniversaryStore(m_path)};
        QVERIFY(book.anniversaries().empty());
        QSignalSpy changed(&book, &AnniversaryBook::changed);
        QVERIFY(!AnniversaryStore(m_path).modify(adding(solarAnniversary("a", 1, 1))).error);
        QVERIFY(changed.wait(5000));
        QCOMPARE(book.anniversaries().size(), 1u);
        QVERIFY(!AnniversaryStore(m_path).modify(adding(solarAnniversary("b", 2, 2))).error);
        QTRY_COMPARE(book.anniversaries().size(), 2u);
    }

    // Its own reads and writes, with the lock file they make, do not count as changes.
    void ownEditsChangeOnce() {
        AnniversaryBook book{AnniversaryStore(m_path)};
        QSignalSpy changed(&book, &AnniversaryBook::changed);
        QVERIFY(!book.modify(adding(solarAnniversary("a", 1, 1))));
        QCOMPARE(changed.count(), 1);
        // The count is already 1 here. Running the event loop for 600 ms gives a late notice of
        // the book's own write time to arrive and raise it.
        QTest::qWait(600);
        QCOMPARE(changed.count(), 1);
        // A different id leaves the name as the only clash.
        Anniversary sameName = solarAnniversary("a", 2, 2);
        sameName.id = QStringLiteral("other");
        QCOMPARE(book.modify(adding(sameName)), std::optional<QString>("已有名为“a”的纪念日"));
        QCOMPARE(changed.count(), 1);
    }

    void reportsADamagedFile() {
        QVERIFY(writeTestFile(m_path, "{broken"));
        LogCapture log;
        const AnniversaryBook book{AnniversaryStore(m_path)};
        QVERIFY(book.problem().contains("纪念日文件已损坏"));
        // Damage leaves the book editable.
        QVERIFY(!book.isReadOnly());
        QVERIFY(book.anniversaries().empty());
    }
};

QTEST_GUILESS_MAIN(TestAnniversaryBook)
#include "TestAnniversaryBook.moc"
