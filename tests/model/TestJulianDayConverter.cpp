/*
 * Checks the conversion of calendar fields and of instants to Julian day numbers. The first table
 * passes year to second directly, and the second starts from UTC instants that must be read as
 * China wall-clock time before they are converted. Both compare against known day numbers within
 * the same small tolerance.
 */
#include "model/Date.h"
#include "model/JulianDayConverter.h"

#include <QDateTime>
#include <QTest>

using namespace tembrel;

class TestJulianDayConverter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void civilDates_data() {
        QTest::addColumn<QList<int>>("fields"); // year, month, day, hour, minute, second
        QTest::addColumn<double>("expected");
        // Julian days begin at noon, so midnight falls on a half: 2451544.5 here and 2451545.0
        // twelve hours later.
        QTest::newRow("J2000 midnight") << QList<int>{2000, 1, 1, 0, 0, 0} << 2451544.5;
        QTest::newRow("J2000 noon") << QList<int>{2000, 1, 1, 12, 0, 0} << 2451545.0;
        // 18:36:54 is 6 h 36 min 54 s past noon, or 21600 + 2160 + 54 = 23814 seconds.
        QTest::newRow("seconds count") << QList<int>{2000, 1, 1, 18, 36, 54} << 2451545.0 + 23814 / 86400.0;
        QTest::newRow("last Julian-calendar day") << QList<int>{1582, 10, 4, 0, 0, 0} << 2299159.5;
        QTest::newRow("first Gregorian day") << QList<int>{1582, 10, 15, 0, 0, 0} << 2299160.5;
        // The dates skipped by the calendar reform are counted on from 4 October: 2299159.5 + 10 =
        // 2299169.5. That is larger than the value for 15 October, so the result does not rise
        // steadily across the gap.
        QTest::newRow("a day of the gap reads as Julian") << QList<int>{1582, 10, 14, 0, 0, 0} << 2299169.5;
        QTest::newRow("February before March") << QList<int>{2024, 2, 29, 0, 0, 0} << 2460369.5;
        QTest::newRow("March after a leap day") << QList<int>{2024, 3, 1, 0, 0, 0} << 2460370.5;
        QTest::newRow("modified JD zero") << QList<int>{1858, 11, 17, 0, 0, 0} << 2400000.5;
        QTest::newRow("origin of the count") << QList<int>{-4712, 1, 1, 12, 0, 0} << 0.0;
    }
    void civilDates() {
        QFETCH(QList<int>, fields);
        QFETCH(double, expected);
        const double jd =
            JulianDayConverter::julianDay(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
        // The tolerance is about 0.09 ms. QCOMPARE's relative test for doubles would let errors of
        // some 0.2 s pass at this size.
        QVERIFY2(qAbs(jd - expected) < 1e-9, qPrintable(QString::number(jd, 'f', 9)));
    }

    void instantsReadChinaWallClock_data() {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<double>("expected");
        // 23:30 UTC on 6 March is 07:30 on 7 March in China: 2460741.5 + 7.5 / 24 = 2460741.8125.
        QTest::newRow("UTC evening is the next China morning")
            << QDateTime(QDate(2025, 3, 6), QTime(23, 30), Qt::UTC) << 2460741.8125;
        QTest::newRow("China day start") << QDateTime(QDate(2025, 3, 6), QTime(16, 0), Qt::UTC) << 2460741.5;
        QTest::newRow("before 1970") << QDateTime(QDate(1959, 12, 31), QTime(16, 0), Qt::UTC) << 2436934.5;
        // China's clocks were nine hours ahead of UTC that summer, so 03:00:30 UTC reads 12:00:30,
        // which is 43230 s into the day. A constant eight hours would come out one hour short.
        QTest::newRow("summer time of 1988 is read as shown")
            << QDateTime(QDate(1988, 7, 1), QTime(3, 0, 30), Qt::UTC) << 2447343.5 + 43230 / 86400.0;
    }
    void instantsReadChinaWallClock() {
        QFETCH(QDateTime, instant);
        QFETCH(double, expected);
        const double jd =
            JulianDayConverter::julianDay(Date::fromMsecsSinceEpoch(instant.toMSecsSinceEpoch()));
        QVERIFY2(qAbs(jd - expected) < 1e-9, qPrintable(QString::number(jd, 'f', 9)));
    }
};

QTEST_GUILESS_MAIN(TestJulianDayConverter)
#include "TestJulianDayConverter.moc"
