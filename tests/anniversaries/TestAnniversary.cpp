/*
 * Checks which anniversaries are accepted, with the exact error texts, and which lunar months and
 * days can be chosen. The validation rows pair an anniversary with its expected message; the other
 * tests call the list check and the choice functions directly. Several cases come in pairs with
 * and without a year, because a date without one need only exist in some year.
 */
#include "AnniversaryFixtures.h"

#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// Works on its own copy, so a row can change the reminders of a fixture in one expression.
Anniversary withReminders(Anniversary anniversary, std::vector<int> daysBefore) {
    anniversary.reminders.daysBefore = std::move(daysBefore);
    return anniversary;
}

} // namespace

class TestAnniversary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void validation_data() {
        QTest::addColumn<Anniversary>("anniversary");
        QTest::addColumn<QString>("error"); // empty: valid
        QTest::newRow("lunar date") << lunarAnniversary("a", 8, 15) << "";
        QTest::newRow("三十") << lunarAnniversary("a", 12, 30) << "";
        QTest::newRow("闰十一月 of 2033") << lunarAnniversary("a", 11, 1, true) << "";
        // Valid because no year is given; the same day with 2023 is refused further down.
        QTest::newRow("Gregorian 02-29") << solarAnniversary("a", 2, 29) << "";
        QTest::newRow("month 13") << lunarAnniversary("a", 13, 1) << "a：月份须在 1 到 12 之间：13";
        QTest::newRow("month 0") << solarAnniversary("a", 0, 1) << "a：月份须在 1 到 12 之间：0";
        QTest::newRow("lunar day 31") << lunarAnniversary("a", 1, 31) << "a：农历每月只有初一到三十：31 日";
        QTest::newRow("lunar day 0") << lunarAnniversary("a", 1, 0) << "a：农历每月只有初一到三十：0 日";
        QTest::newRow("闰正月") << lunarAnniversary("a", 1, 1, true) << "a：1901–2099 年间没有闰正月";
        QTest::newRow("闰腊月") << lunarAnniversary("a", 12, 1, true) << "a：1901–2099 年间没有闰腊月";
        QTest::newRow("Gregorian 02-30") << solarAnniversary("a", 2, 30) << "a：公历没有 2 月 30 日";
        QTest::newRow("Gregorian 04-31") << solarAnniversary("a", 4, 31) << "a：公历没有 4 月 31 日";
        QTest::newRow("02-29 of a common year")
            << solarAnniversary("a", 2, 29, 2023) << "a：2023 年没有 2 月 29 日";
        // 2023 has a leap second month and 2024 has no leap month, so the same date passes in one
        // year and fails in the other.
        QTest::newRow("leap month of that year") << lunarAnniversary("a", 2, 1, true, 2023) << "";
        QTest::newRow("leap month the year lacks")
            << lunarAnniversary("a", 2, 1, true, 2024) << "a：农历 2024 年没有闰二月";
        // One year below the lower bound of 1901.
        QTest::newRow("year before the table")
            << solarAnniversary("a", 1, 1, 1900) << "a：年份须在 1901 到 2099 之间：1900";
        QTest::newRow("no name") << solarAnniversary("  ", 1, 1) << "名称不能为空";
        // 61 characters, one over the limit.
        QTest::newRow("long name") << solarAnniversary(QString(61, QChar(u'长')), 1, 1) << "名称最长 60 个字";
        // Covers both ends of the allowed range: 0 is the day itself and 60 the earliest reminder.
        // The 61 below is just outside.
        QTest::newRow("reminders in order") << withReminders(solarAnniversary("a", 1, 1), {0, 3, 60}) << "";
        QTest::newRow("no reminders") << withReminders(solarAnniversary("a", 1, 1), {}) << "";
        QTest::newRow("reminders out of order")
            << withReminders(solarAnniversary("a", 1, 1), {3, 0}) << "a：提醒的提前天数重复或未排序";
        QTest::newRow("reminder too early")
            << withReminders(solarAnniversary("a", 1, 1), {61}) << "a：提醒须在当天到提前 60 天之间";
    }
    void validation() {
        QFETCH(Anniversary, anniversary);
        QFETCH(QString, error);
        // A valid anniversary gives no error, which value_or turns into the empty text of its row.
        QCOMPARE(validationError(anniversary).value_or(QString()), error);
    }

    void listNeedsDistinctNamesAndIds() {
        Anniversary first = solarAnniversary("a", 1, 1);
        Anniversary sameName = solarAnniversary("a", 2, 2);
        // A different id leaves the name as the only clash; the next case does the reverse.
        sameName.id = QStringLiteral("other");
        QCOMPARE(validationError(std::vector{first, sameName}).value_or(QString()), "已有名为“a”的纪念日");
        Anniversary sameId = solarAnniversary("b", 2, 2);
        sameId.id = first.id;
        QCOMPARE(validationError(std::vector{first, sameId}).value_or(QString()), "b：标识重复");
        QVERIFY(!validationError(std::vector{first, solarAnniversary("b", 2, 2)}));
    }

    // The month picker offers a leap month right after its ordinary one, and only where it exists.
    void lunarMonthChoices() {
        // Qualified because this test method has the same name and would hide the function.
        const auto in2023 = tembrel::lunarMonthChoices(2023);
        // Twelve ordinary months plus the leap second month, which follows its ordinary one at
        // index 2.
        QCOMPARE(in2023.size(), 13u);
        QCOMPARE(in2023[1], (LunarMonthChoice{2, false}));
        QCOMPARE(in2023[2], (LunarMonthChoice{2, true}));
        QCOMPARE(tembrel::lunarMonthChoices(2024).size(), 12u);
        const auto any = tembrel::lunarMonthChoices(std::nullopt);
        // 12 ordinary months and 10 leap ones.
        QCOMPARE(any.size(), 22u); // every month but 正月 and 腊月 has a leap month some year
        QCOMPARE(any.front(), (LunarMonthChoice{1, false}));
        QCOMPARE(any.back(), (LunarMonthChoice{12, false}));
        QCOMPARE(dayChoices(AnniversaryCalendar::lunar, 12), 30);
        // Without a year the longest form of the month counts, hence 29 for February.
        QCOMPARE(dayChoices(AnniversaryCalendar::solar, 2), 29);
        QCOMPARE(dayChoices(AnniversaryCalendar::solar, 4), 30);
    }

    void leapMonthsThatCanOccur() {
        QVERIFY(leapMonthCanOccur(2, std::nullopt));
        QVERIFY(leapMonthCanOccur(11, std::nullopt));
        QVERIFY(!leapMonthCanOccur(1, std::nullopt));
        QVERIFY(!leapMonthCanOccur(12, std::nullopt));
        QVERIFY(leapMonthCanOccur(6, 2025));
        QVERIFY(!leapMonthCanOccur(2, 2025));
        // 2100 lies past the last supported year, 2099.
        QVERIFY(!leapMonthCanOccur(6, 2100));
    }
};

// Runs the tests without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestAnniversary)
#include "TestAnniversary.moc"
