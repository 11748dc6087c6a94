/*
 * Checks what a calendar page gets from a set of anniversaries: the text lines for a day and
 * whether that day is marked, using one lunar birthday and one solar date.
 */
#include "AnniversaryFixtures.h"
#include "anniversaries/AnniversaryCalendarDays.h"

#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

class TestAnniversaryCalendarDays : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void marksAndLines() {
        const AnniversaryCalendarDays days(
            {birthday(lunarAnniversary("冬至前", 11, 18, false, 2000)), solarAnniversary("新年", 1, 1)});
        QCOMPARE(days.lines(QDate(2021, 1, 1)), (QStringList{"冬至前 · 农历十一月十八 · 20 岁", "新年"}));
        QCOMPARE(days.lines(QDate(2021, 12, 21)), QStringList{"冬至前 · 农历十一月十八 · 21 岁"});
        QVERIFY(days.lines(QDate(2021, 12, 20)).isEmpty());

        // The birthday falls on both January 1 and December 21, and New Year shares January 1, so
        // three occurrences mark two days.
        int marked = 0;
        for (QDate day(2021, 1, 1); day.year() == 2021; day = day.addDays(1))
            marked += days.hasAnniversary(day) ? 1 : 0;
        QCOMPARE(marked, 2);
        // New Year has no start year, so only the supported range, 1901 to 2099, limits it.
        QVERIFY(days.hasAnniversary(QDate(1901, 1, 1)));
        QVERIFY(days.hasAnniversary(QDate(2099, 1, 1)));
        QVERIFY(!days.hasAnniversary(QDate(1900, 1, 1)));
        QVERIFY(!days.hasAnniversary(QDate(2100, 1, 1)));
        QVERIFY(!days.hasAnniversary(QDate()));
    }
};

QTEST_GUILESS_MAIN(TestAnniversaryCalendarDays)
#include "TestAnniversaryCalendarDays.moc"
