/*
 * Checks that Date reads instants as China wall time, whatever the machine's zone. Most cases
 * build an instant in UTC with utc() and compare the day, weekday, day start or month bounds that
 * Date derives from it; others step day by day through the supported range, 1901 to 2099, or clamp
 * values into it. The hard spots are days near 16:00 UTC, where the China date changes, and the
 * historic days that began at 01:00.
 */
#include "ManualClock.h"
#include "model/CalendarDateRange.h"
#include "model/ChinaTimeZone.h"
#include "model/Date.h"

#include <QDateTime>
#include <QTest>

using namespace tembrel;

namespace {

// Builds the instant through QDateTime rather than Date::from, so expected values do not rest on
// the conversion being tested.
Date utc(int y, int mo, int d, int h = 0, int mi = 0) {
    return Date::fromMsecsSinceEpoch(QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC).toMSecsSinceEpoch());
}

} // namespace

class TestDate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fails when the program is started without the runner's TZ, since the other cases would prove
    // less on a machine already set to China time.
    void machineSettingsDoNotLeakIn() {
        // The runner sets a zone and locale unlike China's; nothing below may depend on them.
        QCOMPARE(qgetenv("TZ"), QByteArray("America/New_York"));
    }

    // Weekdays count from 1 for Sunday to 7 for Saturday, unlike QDate, where Monday is 1.
    void componentsAreChinaTime_data() {
        QTest::addColumn<Date>("instant");
        QTest::addColumn<QString>("iso");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<QString>("weekdayName");
        QTest::addColumn<bool>("weekend");
        // 23:30 UTC plus 8 hours is 07:30 on the 7th.
        QTest::newRow("late UTC evening is next China morning")
            << utc(2025, 3, 6, 23, 30) << "2025-03-07" << 6 << "周五" << false;
        QTest::newRow("last minute of a China day")
            << utc(2025, 3, 7, 15, 59) << "2025-03-07" << 6 << "周五" << false;
        QTest::newRow("first minute of the next")
            << utc(2025, 3, 7, 16, 0) << "2025-03-08" << 7 << "周六" << true;
        QTest::newRow("sunday") << utc(2025, 3, 9, 4) << "2025-03-09" << 1 << "周日" << true;
        QTest::newRow("monday") << utc(2025, 3, 10, 4) << "2025-03-10" << 2 << "周一" << false;
        // Milliseconds are negative here, so division that rounds toward zero would be off by a
        // day.
        QTest::newRow("before 1970") << utc(1901, 1, 1, 12) << "1901-01-01" << 3 << "周二" << false;
    }
    void componentsAreChinaTime() {
        QFETCH(Date, instant);
        QFETCH(QString, iso);
        QFETCH(int, weekday);
        QCOMPARE(instant.isoDayText(), iso);
        QCOMPARE(instant.day(), iso.right(2).toInt());
        QCOMPARE(instant.weekday(), weekday);
        QTEST(instant.weekdayShortChinese(), "weekdayName");
        QTEST(instant.isWeekend(), "weekend");
    }

    void dayStartIsChinaMidnight() {
        QCOMPARE(utc(2025, 3, 6, 23, 30).startOfDay(), utc(2025, 3, 6, 16));
        QCOMPARE(Date::from(2025, 3, 7), utc(2025, 3, 6, 16));
        QCOMPARE(Date::from(2025, 3, 7).startOfDay(), Date::from(2025, 3, 7));
    }

    void impossibleComponentsGiveNow() {
        // With the clock held still, both sides of the comparisons see the same instant. February
        // 30 must not roll over into March.
        test::ManualClock clock(utc(2030, 5, 5, 5));
        QCOMPARE(Date::from(2025, 2, 30), clock.now());
        QCOMPARE(Date::from(2025, 13, 1), clock.now());
    }

    // On these days daylight saving began at midnight, so 00:00 never happened in China.
    void daysWithoutMidnight_data() {
        QTest::addColumn<QDate>("day");
        for (const char* iso : {"1919-04-13", "1940-06-01", "1941-03-15", "1942-01-31", "1946-05-15",
                                "1947-04-15", "1948-05-01", "1949-05-01"})
            QTest::newRow(iso) << QDate::fromString(QLatin1String(iso), Qt::ISODate);
    }
    void daysWithoutMidnight() {
        QFETCH(QDate, day);
        const Date start = Date::dayStart(day);
        QCOMPARE(start.chinaDate(), day);
        const qint64 local = Date::china().localMsecs(start.msecsSinceEpoch());
        // The remainder is negative before 1970: 01:00 gives -82,800,000, and adding a day's
        // 86,400,000 brings it to 3,600,000.
        QCOMPARE((local % 86'400'000 + 86'400'000) % 86'400'000, 3'600'000); // 01:00 local
        // One second earlier is still the previous day, so start is the first instant of the day.
        QCOMPARE(start.addingSeconds(-1).chinaDate(), day.addDays(-1));
        QCOMPARE(start.startOfDay(), start);
        QCOMPARE(Date::dayStart(day.addDays(-1)).addingDays(1), start);
        // The missing hour must not carry over: a step from 01:00 lands on the next day's own
        // start, not on its 01:00.
        QCOMPARE(start.addingDays(1), Date::dayStart(day.addDays(1)));
    }

    void steppingVisitsEveryDayOnce() {
        Date day = CalendarDateRange::minDate();
        QDate expected(1901, 1, 1);
        while (day <= CalendarDateRange::maxDate()) {
            // Each step starts from the last result, so a fixed 24-hour step would drift off the
            // day start at the first clock change.
            if (day.chinaDate() != expected || day.startOfDay() != day)
                QFAIL(qPrintable(QStringLiteral("stepping reached %1, expected %2")
                                     .arg(day.isoDayText(), expected.toString(Qt::ISODate))));
            day = day.addingDays(1);
            expected = expected.addDays(1);
        }
        // Shows that the loop ran through 2099-12-31 and did not end early.
        QCOMPARE(expected, QDate(2100, 1, 1));
    }

    void addingDaysKeepsWallTime() {
        const Date noon = utc(2025, 1, 31, 4); // 12:00 China
        QCOMPARE(noon.addingDays(0), noon);
        // January 31 plus 29 days passes the 28 days of February 2025 and lands on March 1, still
        // at noon.
        QCOMPARE(noon.addingDays(29), utc(2025, 3, 1, 4));
        QCOMPARE(noon.addingDays(-31), utc(2024, 12, 31, 4));
    }

    void monthBounds_data() {
        QTest::addColumn<Date>("instant");
        QTest::addColumn<Date>("first");
        QTest::addColumn<Date>("last");
        QTest::newRow("leap february")
            << utc(2024, 2, 14, 9) << Date::from(2024, 2, 1) << Date::from(2024, 2, 29);
        QTest::newRow("common february")
            << utc(2025, 2, 28, 15, 59) << Date::from(2025, 2, 1) << Date::from(2025, 2, 28);
        // 16:00 UTC on February 28 is already midnight of March 1 in China.
        QTest::newRow("china already in march")
            << utc(2025, 2, 28, 16) << Date::from(2025, 3, 1) << Date::from(2025, 3, 31);
        QTest::newRow("month starting without midnight")
            << utc(1942, 1, 31, 4) << Date::from(1942, 1, 1) << Date::from(1942, 1, 31);
    }
    void monthBounds() {
        QFETCH(Date, instant);
        QTEST(instant.startOfMonth(), "first");
        // The end of a month is the start of its last day, not its last instant.
        QTEST(instant.endOfMonth(), "last");
    }

    void clamps() {
        QCOMPARE(CalendarDateRange::clamp(-5), 0);
        // Both ends are included, which makes 2388 values, as many as there are months from
        // January 1901 to December 2099 (199 × 12).
        QCOMPARE(CalendarDateRange::clamp(5000), 2387);
        QCOMPARE(CalendarDateRange::clamp(100), 100);
        QCOMPARE(CalendarDateRange::clamp(utc(1850, 6, 1)), Date::from(1901, 1, 1));
        QCOMPARE(CalendarDateRange::clamp(utc(2150, 6, 1)), Date::from(2099, 12, 31));
        // A date within the range still loses its time of day: 15:45 China time becomes the start
        // of March 7.
        QCOMPARE(CalendarDateRange::clamp(utc(2025, 3, 7, 7, 45)), Date::from(2025, 3, 7));
        // Years outside the range are dropped, not moved to its edge, while order and duplicates
        // stay as given.
        QCOMPARE(CalendarDateRange::clampBootstrapYears({1900, 2025, 2026, 2100, 2025}),
                 (std::vector<int>{2025, 2026, 2025}));
        QVERIFY(CalendarDateRange::clampBootstrapYears({}).empty());
    }
};

QTEST_GUILESS_MAIN(TestDate)
#include "TestDate.moc"
