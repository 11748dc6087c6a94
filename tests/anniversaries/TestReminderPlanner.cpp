/*
 * Checks which reminders are due at a given moment and when the next one comes.
 * ReminderPlanner::plan takes the anniversaries, a test for keys that have already fired and the
 * current time; it stores nothing itself, so the caller must record the keys of what it shows,
 * here in FiredReminders. The expected times are Chinese clock times, and the fixed rows follow
 * one lunar date through its days.
 */
#include "AnniversaryFixtures.h"
#include "TestData.h"
#include "anniversaries/FiredReminders.h"
#include "anniversaries/ReminderPlanner.h"

#include <QTest>

// Lets Date serve as a column of test data. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(tembrel::Date)

using namespace tembrel;
using namespace tembrel::test;

namespace {

Anniversary mother() {
    Anniversary anniversary = lunarAnniversary("妈妈", 8, 15); // 2026-09-25, 2027-09-15
    anniversary.reminders = {{0, 3}, QTime(9, 0)};
    return anniversary;
}

// A key joins the anniversary's id, the date of the occurrence and the days before it, so the two
// reminders of one occurrence can be marked separately.
const QString onTheDay = QStringLiteral("id-妈妈|2026-09-25|0");
const QString threeBefore = QStringLiteral("id-妈妈|2026-09-25|3");

} // namespace

class TestReminderPlanner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plan_data() {
        QTest::addColumn<Date>("now");
        QTest::addColumn<QStringList>("fired");
        QTest::addColumn<QStringList>("dueKeys"); // of the one occurrence due
        QTest::addColumn<Date>("next");
        const QDate day(2026, 9, 25);
        QTest::newRow("before the first") << chinaTime(day.addDays(-3), 8, 59) << QStringList{}
                                          << QStringList{} << chinaTime(day.addDays(-3), 9);
        // A reminder is due at its very instant, not just after it, and the next instant has then
        // moved on to the following reminder.
        QTest::newRow("at its instant") << chinaTime(day.addDays(-3), 9) << QStringList{}
                                        << QStringList{threeBefore} << chinaTime(day, 9);
        QTest::newRow("after it fired") << chinaTime(day.addDays(-1), 12) << QStringList{threeBefore}
                                        << QStringList{} << chinaTime(day, 9);
        // Reminders missed for one occurrence are bundled into a single item that carries both
        // keys. With nothing left this year, the next instant is three days before 2027-09-15.
        QTest::newRow("both missed show once")
            << chinaTime(day, 10) << QStringList{} << QStringList{onTheDay, threeBefore}
            << chinaTime(QDate(2027, 9, 12), 9);
        QTest::newRow("the day's own still due") << chinaTime(day, 23, 59) << QStringList{threeBefore}
                                                 << QStringList{onTheDay} << chinaTime(QDate(2027, 9, 12), 9);
        // At midnight after the day its reminders lapse, even though neither was marked as fired.
        QTest::newRow("the day over") << chinaTime(day.addDays(1), 0) << QStringList{} << QStringList{}
                                      << chinaTime(QDate(2027, 9, 12), 9);
    }
    void plan() {
        QFETCH(Date, now);
        QFETCH(QStringList, fired);
        QFETCH(QStringList, dueKeys);
        const ReminderPlan plan = ReminderPlanner::plan(
            {mother()}, [&](const QString& key) { return fired.contains(key); }, now);
        // Checked before indexing: an occurrence gives at most one due item, however many keys it
        // holds.
        QCOMPARE(plan.due.size(), dueKeys.isEmpty() ? 0u : 1u);
        if (!dueKeys.isEmpty()) {
            QCOMPARE(plan.due[0].keys, dueKeys);
            QCOMPARE(plan.due[0].occurrence.date, QDate(2026, 9, 25));
        }
        QTEST(plan.nextInstant.value_or(Date()), "next");
    }

    // Both of a year's occurrences of a lunar date remind.
    void bothOccurrencesInAYearRemind() {
        Anniversary winter = lunarAnniversary("冬", 11, 18);
        winter.reminders = {{1}, QTime(9, 0)};
        const auto never = [](const QString&) { return false; };
        const ReminderPlan first = ReminderPlanner::plan({winter}, never, chinaTime(QDate(2020, 12, 31), 9));
        QCOMPARE(first.due.size(), 1u);
        QCOMPARE(first.due[0].occurrence.date, QDate(2021, 1, 1));
        // The next instant is one day before the second occurrence, 2021-12-21, and not a lunar
        // year further on.
        QCOMPARE(first.nextInstant, chinaTime(QDate(2021, 12, 20), 9));
    }

    // The time of day is China's whatever the machine's zone (the tests run in New York), also
    // in the summers China kept daylight saving.
    void instantsAreChinaTime() {
        const ReminderSchedule nine{{0}, QTime(9, 0)};
        // Nine in the morning at UTC+8 is 01:00 UTC.
        QCOMPARE(ReminderPlanner::instant(nine, QDate(2026, 9, 25), 0).msecsSinceEpoch(),
                 QDateTime(QDate(2026, 9, 25), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch());
        // Two days before July 3 is July 1, and in the summer of 1988 China was at UTC+9, so nine
        // o'clock there is 00:00 UTC.
        QCOMPARE(ReminderPlanner::instant(nine, QDate(1988, 7, 3), 2).msecsSinceEpoch(),
                 QDateTime(QDate(1988, 7, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
    }

    // Marking what fired and starting again leaves nothing due: each reminder fires once.
    void firedOnceAcrossARestart() {
        const QString path = freshTestFolder(QStringLiteral("planner")) + QStringLiteral("/fired.json");
        const Date now = chinaTime(QDate(2026, 9, 25), 10);
        {
            // The block ends this object's life before the next one reads the file, as a restart
            // would.
            FiredReminders fired(path);
            const ReminderPlan plan = ReminderPlanner::plan(
                {mother()}, [&](const QString& key) { return fired.contains(key); }, now);
            QCOMPARE(plan.due.size(), 1u);
            QVERIFY(fired.add(plan.due[0].keys, now.chinaDate()));
        }
        const FiredReminders restarted(path);
        // One minute later it is still the day itself, so both reminders would be due again if
        // their keys had not been stored.
        const ReminderPlan plan = ReminderPlanner::plan(
            {mother()}, [&](const QString& key) { return restarted.contains(key); }, now.addingSeconds(60));
        QVERIFY(plan.due.empty());
    }
};

QTEST_GUILESS_MAIN(TestReminderPlanner)
#include "TestReminderPlanner.moc"
