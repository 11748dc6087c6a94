/*
 * Tests the lunar calendar from both sides: the texts a Date gives for a civil day, and the table
 * lookups between civil days and lunar months. The text rows gather the places where a lunar date
 * is easy to get wrong, such as new year, leap months and the two ends of the supported range. A
 * sweep over the whole range then checks that the two lookups undo each other. The last slot
 * covers what the lookup answers for months that do not exist or lie outside the table.
 */
#include "model/Date.h"
#include "model/LunarCalendar.h"

#include <QTest>

using namespace tembrel;

class TestLunarCalendar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texts_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("dayText");
        // The display text is the day's name except on the first of a month, where the month's
        // name takes its place: 初一 of 正月 displays as 正月, the day after as 初二.
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("ganZhi");
        QTest::addColumn<QString>("zodiac");
        QTest::newRow("new year 2024") << QDate(2024, 2, 10) << "正月"
                                       << "初一"
                                       << "正月"
                                       << "甲辰"
                                       << "龙";
        QTest::newRow("day after") << QDate(2024, 2, 11) << "正月"
                                   << "初二"
                                   << "初二"
                                   << "甲辰"
                                   << "龙";
        // The year name and the animal change at lunar new year, 10 February in 2024, so 15
        // January still belongs to the lunar year that began in 2023.
        QTest::newRow("before new year keeps the old year") << QDate(2024, 1, 15) << "腊月"
                                                            << "初五"
                                                            << "初五"
                                                            << "癸卯"
                                                            << "兔";
        QTest::newRow("lunar year, not the calendar year") << QDate(2025, 1, 20) << "腊月"
                                                           << "廿一"
                                                           << "廿一"
                                                           << "甲辰"
                                                           << "龙";
        QTest::newRow("new year 2027") << QDate(2027, 2, 6) << "正月"
                                       << "初一"
                                       << "正月"
                                       << "丁未"
                                       << "羊";
        QTest::newRow("new year 2030") << QDate(2030, 2, 3) << "正月"
                                       << "初一"
                                       << "正月"
                                       << "庚戌"
                                       << "狗";
        // A leap month has the number of the month before it and is told apart by the 闰 prefix
        // alone, so the prefix must reach both the month text and the display text.
        QTest::newRow("leap sixth month 1987") << QDate(1987, 7, 26) << "闰六月"
                                               << "初一"
                                               << "闰六月"
                                               << "丁卯"
                                               << "兔";
        QTest::newRow("leap second month 1917") << QDate(1917, 3, 23) << "闰二月"
                                                << "初一"
                                                << "闰二月"
                                                << "丁巳"
                                                << "蛇";
        // The day before the new year 2024 row. Lunar months have 29 or 30 days, and this one runs
        // to the thirtieth.
        QTest::newRow("thirtieth day") << QDate(2024, 2, 9) << "腊月"
                                       << "三十"
                                       << "三十"
                                       << "癸卯"
                                       << "兔";
        QTest::newRow("eleventh month") << QDate(2024, 12, 1) << "十一月"
                                        << "初一"
                                        << "十一月"
                                        << "甲辰"
                                        << "龙";
        // The range opens in the middle of a lunar month that began on 22 December 1900, so the
        // table has to start before the first supported day: 22 December plus ten days is 1
        // January, the eleventh.
        QTest::newRow("first supported day") << QDate(1901, 1, 1) << "十一月"
                                             << "十一"
                                             << "十一"
                                             << "庚子"
                                             << "鼠";
        // Day 20 leaves at least nine more days in this month, so its end lies in January 2100,
        // past the last supported day.
        QTest::newRow("last supported day") << QDate(2099, 12, 31) << "十一月"
                                            << "二十"
                                            << "二十"
                                            << "己未"
                                            << "羊";
    }
    void texts() {
        QFETCH(QDate, day);
        QFETCH(QString, month);
        const Date start = Date::dayStart(day);
        QCOMPARE(start.lunarMonthText(), month);
        // QTEST fetches the named column and compares in one step, so these columns need no QFETCH
        // of their own.
        QTEST(start.lunarDayText(), "dayText");
        QTEST(start.lunarDisplayText(), "display");
        QTEST(start.yearGanZhi(), "ganZhi");
        QTEST(start.zodiac(), "zodiac");
    }

    // Looking a month up by its lunar name is the inverse of reading a day, for every day.
    void lunarMonthInvertsEveryDay() {
        for (QDate day(1901, 1, 1); day <= QDate(2099, 12, 31); day = day.addDays(1)) {
            const std::optional<LunarDate> lunar = LunarCalendar::fromCivilDate(day);
            QVERIFY(lunar);
            // All three parts are needed as the key: in a year with a leap month the same year and
            // month number name two different months.
            const auto month = LunarCalendar::lunarMonth(lunar->lunarYear, lunar->month, lunar->isLeapMonth);
            QVERIFY2(month, qPrintable(day.toString(Qt::ISODate)));
            // Lunar days count from 1, hence the minus one. For 1 January 1901 the month starts on
            // 22 December 1900 and the day is 11, so ten days are added.
            QCOMPARE(month->firstDay.addDays(lunar->day - 1), day);
            QCOMPARE(month->days, lunar->monthDays);
            if (lunar->isLeapMonth)
                QCOMPARE(LunarCalendar::leapMonthOf(lunar->lunarYear), lunar->month);
        }
    }

    void monthsTheTableLacks() {
        QCOMPARE(LunarCalendar::leapMonthOf(2023), 2);
        QCOMPARE(LunarCalendar::leapMonthOf(2025), 6);
        // 0 means the year has no leap month; it is never a month number.
        QCOMPARE(LunarCalendar::leapMonthOf(2024), 0);
        QVERIFY(!LunarCalendar::lunarMonth(2024, 2, true));
        // 2023 does have a leap month, but it is the second, so asking for a leap third month
        // finds nothing.
        QVERIFY(!LunarCalendar::lunarMonth(2023, 3, true));
        QVERIFY(!LunarCalendar::lunarMonth(1900, 1, false)); // before the table's first month
        QVERIFY(!LunarCalendar::lunarMonth(2101, 1, false));
        QVERIFY(!LunarCalendar::lunarMonth(2024, 13, false));
        // Lunar year 1900 is held only in part: its first month is missing above, while the
        // eleventh is there because January 1901 needs it.
        QCOMPARE(LunarCalendar::lunarMonth(1900, 11, false)->firstDay, QDate(1900, 12, 22));
    }
};

QTEST_GUILESS_MAIN(TestLunarCalendar)
#include "TestLunarCalendar.moc"
