/*
 * Checks the record of reminders already shown, which is kept in a JSON file so that a restart
 * does not show them again. add stores keys in memory and on disk and drops old ones, judged by
 * the day passed in; contains answers from memory. A second object on the same path plays the
 * restart.
 */
#include "AnniversaryFixtures.h"
#include "LogCapture.h"
#include "TestData.h"
#include "anniversaries/FiredReminders.h"

#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

class TestFiredReminders : public QObject {
    Q_OBJECT

private:
    QString m_path;

private Q_SLOTS:
    void init() { m_path = freshTestFolder(QStringLiteral("fired")) + QStringLiteral("/tembrel/fired.json"); }

    // What fired is still known after a restart; keys of occurrences over a month past are dropped.
    void remembersAcrossRestartsAndForgetsOldOnes() {
        const QDate today(2026, 9, 25);
        FiredReminders fired(m_path);
        // One month before 2026-09-25 is 2026-08-25, which is kept, while 2026-08-24 is dropped.
        // The date inside the key decides.
        QVERIFY(fired.add({"a|2026-09-25|0", "a|2026-08-25|0", "a|2026-08-24|3"}, today));
        QCOMPARE(modeOf(m_path), 0600);

        const FiredReminders restarted(m_path);
        QVERIFY(restarted.contains("a|2026-09-25|0"));
        QVERIFY(restarted.contains("a|2026-08-25|0"));
        QVERIFY(!restarted.contains("a|2026-08-24|3"));
        QVERIFY(!restarted.contains("a|2026-09-25|3"));
    }

    void damagedStateStartsAfresh() {
        QVERIFY(writeTestFile(m_path, "[not, json"));
        LogCapture log;
        FiredReminders fired(m_path);
        QVERIFY(log.contains("[Anniversaries] reminder state unreadable, starting afresh: " + m_path));
        QVERIFY(fired.add({"a|2026-09-25|0"}, QDate(2026, 9, 25)));
        // A new object reads the disk, so this shows that the damaged file was replaced.
        QVERIFY(FiredReminders(m_path).contains("a|2026-09-25|0"));
    }

    void writeFailureIsReported() {
        const QString blocker = freshTestFolder(QStringLiteral("fired-blocked")) + "/file";
        QVERIFY(writeTestFile(blocker, "x"));
        LogCapture log;
        FiredReminders fired(blocker + "/tembrel/fired.json");
        QVERIFY(!fired.add({"a|2026-09-25|0"}, QDate(2026, 9, 25)));
        QVERIFY(fired.contains("a|2026-09-25|0")); // still known for as long as the process runs
        // One line in all, for loading and the failed write together.
        QCOMPARE(log.lines().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFiredReminders)
#include "TestFiredReminders.moc"
