/*
 * Checks how a yearly lunar or solar date becomes civil dates, through three ways in: by lunar
 * cycle, forward from a day, and between two days for one anniversary or a list. Fixed rows pin
 * each rule, then sweeps compare the results with LunarCalendar and with a merge built by hand. A
 * cycle is a lunar year, so its last weeks lie in the next civil year; many expected dates depend
 * on that. The ages and text lines are checked on the occurrences found.
 */
#include "AnniversaryFixtures.h"
#include "anniversaries/AnniversaryOccurrences.h"
#include "anniversaries/AnniversaryTexts.h"
#include "model/LunarCalendar.h"

#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// Takes the anniversary by value, so the caller's keeps its leap month setting.
Anniversary ordinaryMonth(Anniversary anniversary) {
    anniversary.keepsLeapMonth = false;
    return anniversary;
}

// Collects the occurrences of one civil year, both end days included. A lunar date can yield none,
// one or two of them, since lunar and civil years do not line up.
QList<QDate> datesIn(const Anniversary& anniversary, int year) {
    QList<QDate> dates;
    for (const AnniversaryOccurrence& occurrence :
         AnniversaryOccurrences::between(anniversary, QDate(year, 1, 1), QDate(year, 12, 31)))
        dates.append(occurrence.date);
    return dates;
}

} // namespace

class TestAnniversaryOccurrences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rules, each on a year where it shows.
    void rules_data() {
        QTest::addColumn<Anniversary>("anniversary");
        QTest::addColumn<int>("year");
        QTest::addColumn<QList<QDate>>("dates");
        // January 1 still belongs to lunar year 2020 and December 21 to lunar year 2021, so one
        // civil year holds the same lunar date twice.
        QTest::newRow("十一月十八 twice in 2021")
            << lunarAnniversary("a", 11, 18) << 2021 << QList<QDate>{{2021, 1, 1}, {2021, 12, 21}};
        // The twelfth month begins at the end of December 1902 and then not until January 1904,
        // which leaves 1903 without its first day.
        QTest::newRow("腊月初一 not at all in 1903")
            << lunarAnniversary("a", 12, 1) << 1903 << QList<QDate>{};
        QTest::newRow("闰二月十五 in 2023's leap month")
            << lunarAnniversary("a", 2, 15, true) << 2023 << QList<QDate>{{2023, 4, 5}};
        QTest::newRow("闰二月十五 by the ordinary month when asked")
            << ordinaryMonth(lunarAnniversary("a", 2, 15, true)) << 2023 << QList<QDate>{{2023, 3, 6}};
        // 2024 has no leap second month, so the date falls back to the ordinary second month
        // instead of being skipped.
        QTest::newRow("闰二月十五 in a year without the leap month")
            << lunarAnniversary("a", 2, 15, true) << 2024 << QList<QDate>{{2024, 3, 24}};
        QTest::newRow("二月十五 keeps to the ordinary month in a leap year")
            << lunarAnniversary("a", 2, 15) << 2023 << QList<QDate>{{2023, 3, 6}};
        QTest::newRow("闰六月初一 in 2025")
            << lunarAnniversary("a", 6, 1, true) << 2025 << QList<QDate>{{2025, 7, 25}};
        QTest::newRow("正月三十 on 廿九 of a 29-day month")
            << lunarAnniversary("a", 1, 30) << 2024 << QList<QDate>{{2024, 3, 9}};
        // The leap month is chosen first and the day is cut to that month's length afterwards: day
        // 30 becomes the 29th of the leap month, not a day of the ordinary one.
        QTest::newRow("闰二月三十 on the leap month's 廿九")
            << lunarAnniversary("a", 2, 30, true) << 2023 << QList<QDate>{{2023, 4, 19}};
        // The year here is the civil one: the last day of lunar 2026 is 2027-02-05, and that
        // twelfth month has only 29 days.
        QTest::newRow("除夕 on 腊月廿九")
            << lunarAnniversary("a", 12, 30) << 2027 << QList<QDate>{{2027, 2, 5}};
        QTest::newRow("除夕 on 腊月三十")
            << lunarAnniversary("a", 12, 30) << 2024 << QList<QDate>{{2024, 2, 9}};
        QTest::newRow("02-29 on 02-28 in a common year")
            << solarAnniversary("a", 2, 29) << 2025 << QList<QDate>{{2025, 2, 28}};
        QTest::newRow("02-29 in a leap year")
            << solarAnniversary("a", 2, 29) << 2024 << QList<QDate>{{2024, 2, 29}};
        // The start year itself is not an occurrence; counting begins with the year after it, as
        // the next row shows.
        QTest::newRow("none in the start year")
            << lunarAnniversary("a", 8, 15, false, 2026) << 2026 << QList<QDate>{};
        QTest::newRow("from the year after the start")
            << lunarAnniversary("a", 8, 15, false, 2026) << 2027 << QList<QDate>{{2027, 9, 15}};
        // The 2020 cycle's 十一月 reaches into 2021 but the start year holds it back.
        QTest::newRow("the start year is a lunar year")
            << lunarAnniversary("a", 11, 18, false, 2020) << 2021 << QList<QDate>{{2021, 12, 21}};
        // This first date belongs to lunar year 1900, so the search has to begin one cycle before
        // the first supported civil year.
        QTest::newRow("the first supported day")
            << lunarAnniversary("a", 11, 11) << 1901 << QList<QDate>{{1901, 1, 1}, {1901, 12, 21}};
        // The twelfth month of lunar 2099 would begin in January 2100, beyond the last supported
        // day.
        QTest::newRow("nothing past 2099") << lunarAnniversary("a", 12, 1) << 2100 << QList<QDate>{};
    }
    void rules() {
        QFETCH(Anniversary, anniversary);
        QFETCH(int, year);
        QTEST(datesIn(anniversary, year), "dates");
    }

    // Every cycle of every month lands on that lunar date (or the month's last day) in the right
    // month, across the whole table.
    void everyCycleLandsOnItsLunarDate() {
        for (int month = 1; month <= 12; ++month) {
            // Days 1 and 15 exist in every lunar month, 29 is the last day of a short one, and 30
            // has to be cut back there.
            for (int day : {1, 15, 29, 30}) {
                for (bool leap : {false, true}) {
                    Anniversary anniversary = lunarAnniversary("a", month, day, leap);
                    for (bool keeps : {false, true}) {
                        anniversary.keepsLeapMonth = keeps;
                        // Cycle 1900 starts before the supported days and cycle 2099 ends after
                        // them, so these are the cycles that lie wholly inside and must give a
                        // date for every month and day.
                        for (int cycle = 1901; cycle <= 2098; ++cycle) {
                            const auto occurrence = AnniversaryOccurrences::inCycle(anniversary, cycle);
                            // Has to come before the dereference on the next line.
                            QVERIFY(occurrence);
                            // Converting the civil date back gives a check that does not rest on
                            // the occurrence's own account of its lunar date.
                            const auto lunar = LunarCalendar::fromCivilDate(occurrence->date);
                            QCOMPARE(lunar->lunarYear, cycle);
                            QCOMPARE(lunar->month, month);
                            // A leap month is expected only if the date asks for one, the setting
                            // keeps it and this cycle has that leap month. For month 2 that holds
                            // in 2023 but not in 2024.
                            QCOMPARE(lunar->isLeapMonth,
                                     leap && keeps && LunarCalendar::leapMonthOf(cycle) == month);
                            // Day 30 in a month of 29 days is expected on the 29th; in a month of
                            // 30 days it stays.
                            QCOMPARE(lunar->day, std::min(day, lunar->monthDays));
                        }
                    }
                }
            }
        }
    }

    void next_data() {
        QTest::addColumn<Anniversary>("anniversary");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("the day itself")
            << lunarAnniversary("a", 11, 18) << QDate(2021, 1, 1) << QDate(2021, 1, 1);
        QTest::newRow("the second in the year")
            << lunarAnniversary("a", 11, 18) << QDate(2021, 1, 2) << QDate(2021, 12, 21);
        // The search cannot stop after a year or two without a result: from 2026 it has to get
        // past the start year 2040 to reach 2041.
        QTest::newRow("after a distant start year")
            << solarAnniversary("a", 5, 20, 2040) << QDate(2026, 1, 1) << QDate(2041, 5, 20);
        // Lunar 2098 ended in January 2099, and the last day of lunar 2099 falls in 2100, outside
        // the supported range.
        QTest::newRow("none left") << lunarAnniversary("a", 12, 30) << QDate(2099, 2, 1) << QDate();
        QTest::newRow("from before the table")
            << solarAnniversary("a", 3, 1) << QDate(1850, 1, 1) << QDate(1901, 3, 1);
    }
    void next() {
        QFETCH(Anniversary, anniversary);
        QFETCH(QDate, from);
        QFETCH(QDate, expected);
        const auto occurrence = AnniversaryOccurrences::next(anniversary, from);
        // No occurrence is compared as a null date, which is what the row with none left expects.
        QCOMPARE(occurrence ? occurrence->date : QDate(), expected);
    }

    // The settings window's preview: the next five, each with its day.
    void nextFive() {
        const Anniversary mother = birthday(lunarAnniversary("妈妈生日", 11, 18, false, 1990));
        QStringList lines;
        for (const AnniversaryOccurrence& occurrence :
             AnniversaryOccurrences::next(mother, QDate(2021, 1, 1), 5))
            lines.append(AnniversaryTexts::occurrenceLine(mother, occurrence));
        // The age follows the lunar year, not the civil one: 2021-01-01 lies in lunar 2020, so
        // 2020 - 1990 gives 30, and December of the same civil year gives 31.
        QCOMPARE(lines, (QStringList{"2021-01-01 周五 · 农历十一月十八 · 30 岁",
                                     "2021-12-21 周二 · 农历十一月十八 · 31 岁",
                                     "2022-12-11 周日 · 农历十一月十八 · 32 岁",
                                     "2023-12-30 周六 · 农历十一月十八 · 33 岁",
                                     "2024-12-18 周三 · 农历十一月十八 · 34 岁"}));
        // Asking for five near the end gives just the two that exist, 2098-12-31 and 2099-12-31.
        QCOMPARE(AnniversaryOccurrences::next(solarAnniversary("a", 12, 31), QDate(2098, 1, 1), 5).size(),
                 2u);
    }

    // Several anniversaries come out by date, the list's order breaking ties, within the bounds.
    void listInDateOrder() {
        const std::vector<Anniversary> list{solarAnniversary("元旦", 1, 1), lunarAnniversary("冬月", 11, 18),
                                            solarAnniversary("圣诞", 12, 25)};
        const auto found = AnniversaryOccurrences::between(list, QDate(2021, 1, 1), QDate(2022, 1, 1));
        // Each pair holds the position in the list and the date. On 2021-01-01 both the first and
        // the second entry occur, and position decides; the last row shows that the end day is
        // included.
        const std::vector<std::pair<int, QDate>> expected{{0, {2021, 1, 1}},
                                                          {1, {2021, 1, 1}},
                                                          {1, {2021, 12, 21}},
                                                          {2, {2021, 12, 25}},
                                                          {0, {2022, 1, 1}}};
        // Equal sizes are settled first, since the loop indexes both vectors by the same counter.
        QCOMPARE(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            QCOMPARE(found[i].index, expected[i].first);
            QCOMPARE(found[i].occurrence.date, expected[i].second);
        }
    }

    // The list's occurrences over the whole range are each anniversary's, merged by date and order.
    void listAgreesWithEachAnniversary() {
        std::vector<Anniversary> list;
        // Mixes solar dates, which are every third entry, with lunar ones of varied day, leap
        // month and start year. For example i = 4 gives the leap fifth month, day 26, without a
        // start year, and i = 1 gives the second month, day 29, starting in 1950.
        for (int i = 0; i < 48; ++i) {
            const int month = i % 12 + 1;
            list.push_back(i % 3 == 0
                               ? solarAnniversary(QString::number(i), month, month == 2 ? 29 : 30 - i % 3)
                               : lunarAnniversary(QString::number(i), month, 30 - i % 5,
                                                  month >= 2 && month <= 11 && i % 2 == 0,
                                                  i % 4 == 1 ? std::optional(1950) : std::nullopt));
        }
        std::vector<ListedOccurrence> expected;
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (const AnniversaryOccurrence& occurrence :
                 AnniversaryOccurrences::between(list[i], QDate(1900, 1, 1), QDate(2100, 12, 31)))
                expected.push_back({int(i), occurrence});
        }
        // The sort must be stable: entries were appended in list order, so equal dates keep that
        // order, which is the tie rule expected of the list version.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const ListedOccurrence& a, const ListedOccurrence& b) {
                             return a.occurrence.date < b.occurrence.date;
                         });
        QCOMPARE(AnniversaryOccurrences::between(list, QDate(1900, 1, 1), QDate(2100, 12, 31)), expected);
        // The range asked for is wider than the supported one at both ends, so these two checks
        // show that the results were cut to 1901 through 2099.
        QVERIFY(expected.front().occurrence.date >= QDate(1901, 1, 1));
        QVERIFY(expected.back().occurrence.date <= QDate(2099, 12, 31));
    }

    void countsAndAges_data() {
        QTest::addColumn<Anniversary>("anniversary");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("nominal");
        QTest::addColumn<QString>("line");
        const Anniversary mother = birthday(lunarAnniversary("妈妈生日", 8, 15, false, 1966));
        QTest::newRow("lunar birthday") << mother << 2026 << 60 << 61 << "妈妈生日 · 农历八月十五 · 60 岁";
        QTest::newRow("lunar birthday in 虚岁") << birthday(mother, AgeReckoning::nominal) << 2026 << 60 << 61
                                                << "妈妈生日 · 农历八月十五 · 虚岁 61";
        // Born after the lunar new year of 1990; the day in 2026 falls before 2026's.
        QTest::newRow("solar birthday counts 虚岁 by lunar years")
            << birthday(solarAnniversary("生日", 2, 10, 1990), AgeReckoning::nominal) << 2026 << 36 << 36
            << "生日 · 虚岁 36";
        QTest::newRow("years since a wedding")
            << solarAnniversary("结婚", 5, 20, 2016) << 2026 << 10 << -1 << "结婚 · 10 周年";
        // The line names the stored date because the occurrence falls on another day, February 28.
        QTest::newRow("02-29 says its date on 02-28") << birthday(solarAnniversary("闰日", 2, 29, 2000))
                                                      << 2025 << 25 << 26 << "闰日 · 公历2月29日 · 25 岁";
        QTest::newRow("除夕 shows the day it falls on")
            << lunarAnniversary("守岁", 12, 30) << 2027 << -1 << -1 << "守岁 · 农历腊月廿九";
    }
    void countsAndAges() {
        QFETCH(Anniversary, anniversary);
        QFETCH(int, year);
        QFETCH(int, completed);
        QFETCH(int, nominal);
        const auto occurrences =
            AnniversaryOccurrences::between(anniversary, QDate(year, 1, 1), QDate(year, 12, 31));
        // Ends the test unless there is exactly one occurrence, so the indexing below is valid.
        QCOMPARE(occurrences.size(), 1u);
        // In the rows -1 stands for no value: without a start year there are no completed years.
        QCOMPARE(AnniversaryOccurrences::yearsSinceStart(anniversary, occurrences[0]).value_or(-1),
                 completed);
        // For the solar birthday, 2026-02-10 still lies in lunar 2025, so 2025 - 1990 + 1 gives
        // 36, no more than the completed years. The wedding has no such age and expects -1.
        QCOMPARE(AnniversaryOccurrences::nominalAge(anniversary, occurrences[0]).value_or(-1), nominal);
        QTEST(AnniversaryTexts::line(anniversary, occurrences[0]), "line");
    }
};

QTEST_GUILESS_MAIN(TestAnniversaryOccurrences)
#include "TestAnniversaryOccurrences.moc"
