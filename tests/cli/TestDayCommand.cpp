/*
 * Checks the day command: the facts it gives for a date, its ranges, and the arguments it refuses.
 * Most cases go through runDay, which wraps their arguments in the command name and --offline; the
 * last one calls runTembrel itself, because it must run without that switch. The fact rows parse
 * the single JSON line and compare one key each, while the range and refusal cases look at line
 * counts, status and error text.
 */
#include "CommandLineRun.h"
#include "LogCapture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tembrel;

namespace {

using Run = test::CommandRun;

// The switch goes last, so the arguments passed in must not contain "--", which would turn
// --offline into a plain argument. An empty list still runs the command, with no date at all.
Run runDay(const QStringList& args) {
    // Offline: the tests never reach the network.
    return test::runTembrel(QStringList{QStringLiteral("day")} + args +
                            QStringList{QStringLiteral("--offline")});
}

} // namespace

class TestDayCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void jsonFacts_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("new year 2027 month") << "2027-02-06"
                                             << "lunarMonth"
                                             << "正月";
        QTest::newRow("new year 2027 day") << "2027-02-06"
                                           << "lunarDay"
                                           << "初一";
        // On the first day of a lunar month the display text is the month's name, although
        // lunarDay for the same date is 初一.
        QTest::newRow("new year 2027 display") << "2027-02-06"
                                               << "lunarDisplay"
                                               << "正月";
        QTest::newRow("leap month") << "1987-07-26"
                                    << "lunarMonth"
                                    << "闰六月";
        // The lunar year 2024 begins on 2024-02-10, so this January date still belongs to the year
        // before, 癸卯 with the rabbit. Going by the calendar year would wrongly give 甲辰.
        QTest::newRow("before new year ganzhi") << "2024-01-15"
                                                << "ganzhi"
                                                << "癸卯";
        QTest::newRow("before new year zodiac") << "2024-01-15"
                                                << "zodiac"
                                                << "兔";
        QTest::newRow("new year ganzhi") << "2024-02-10"
                                         << "ganzhi"
                                         << "甲辰";
        QTest::newRow("new year zodiac") << "2024-02-10"
                                         << "zodiac"
                                         << "龙";
        QTest::newRow("weekday") << "2024-02-10"
                                 << "weekday"
                                 << "周六";
        QTest::newRow("hero title") << "2026-12-26"
                                    << "heroTitle"
                                    << "2026-12-26 周六";
        // With no solar term on the date the subtitle is the lunar date alone; the next row shows
        // the separator and the term added.
        QTest::newRow("hero subtitle, lunar day alone") << "2026-12-26"
                                                        << "heroSubtitle"
                                                        << "十一月十八";
        QTest::newRow("hero subtitle with a solar term") << "2025-03-05"
                                                         << "heroSubtitle"
                                                         << "二月初六 · 惊蛰";
        QTest::newRow("hero ganzhi") << "2026-12-26"
                                     << "heroGanZhi"
                                     << "丙午年";
        QTest::newRow("hero zodiac") << "2026-12-26"
                                     << "heroZodiac"
                                     << "属马";
        QTest::newRow("date") << "2099-12-31"
                              << "date"
                              << "2099-12-31";
    }
    void jsonFacts() {
        QFETCH(QString, day);
        QFETCH(QString, key);
        const Run run = runDay({day, QStringLiteral("--json")});
        QCOMPARE(run.status, 0);
        // Guards the first() below, which needs a line to be there.
        QCOMPARE(run.lines.size(), 1);
        const QJsonObject facts = QJsonDocument::fromJson(run.lines.first().toUtf8()).object();
        // QTEST fetches the "value" column itself, which is why it is not fetched above. A missing
        // key or unreadable JSON gives an empty string here and so fails the row.
        QTEST(facts.value(key).toString(), "value");
    }

    void plainLineNamesTheLeapMonth() {
        const Run run = runDay({QStringLiteral("1987-07-26")});
        QCOMPARE(run.status, 0);
        // The same date as the leap month row above, here in the plain output, which must carry
        // the 闰 as well.
        QVERIFY2(run.lines.first().contains(QStringLiteral("闰六月初一")), qPrintable(run.lines.first()));
    }

    void rangeIsInclusiveAndWholeRangeWorks() {
        const Run run =
            runDay({QStringLiteral("2024-02-28"), QStringLiteral("2024-03-01"), QStringLiteral("--json")});
        // 28 February, 29 February and 1 March: both ends count, and 2024 is a leap year, so the
        // middle line is the 29th.
        QCOMPARE(run.lines.size(), 3);
        QVERIFY(run.lines.at(1).contains(QStringLiteral("\"2024-02-29\"")));
        // One line per day over the whole supported range. daysTo gives the difference, 72683, and
        // the added 1 counts the first day too, making 72684.
        QCOMPARE(runDay({QStringLiteral("1901-01-01"), QStringLiteral("2099-12-31")}).lines.size(),
                 QDate(1901, 1, 1).daysTo(QDate(2099, 12, 31)) + 1);
    }

    void badArgumentsFailWithOneLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("three dates") << QStringList{"2024-01-01", "2024-01-02", "2024-01-03"};
        // This row and the next are the days just outside the supported range, one step beyond
        // each end.
        QTest::newRow("before range") << QStringList{"1900-12-31"};
        QTest::newRow("after range") << QStringList{"2100-01-01"};
        QTest::newRow("no such day") << QStringList{"2025-02-29"};
        // Month and day need two digits each; 2025-03-07 would be accepted.
        QTest::newRow("loose format") << QStringList{"2025-3-7"};
        QTest::newRow("garbage") << QStringList{"today"};
        // Ends in the wrong order are refused, not swapped.
        QTest::newRow("reversed range") << QStringList{"2025-03-08", "2025-03-07"};
        QTest::newRow("unknown option") << QStringList{"2025-03-08", "--xml"};
    }
    // Only the shape of the refusal is checked, not its wording: the usage status, no normal
    // output and exactly one line of error.
    void badArgumentsFailWithOneLine() {
        QFETCH(QStringList, args);
        const Run run = runDay(args);
        QCOMPARE(run.status, usageErrorStatus);
        QVERIFY(run.lines.isEmpty());
        QCOMPARE(run.error.count(QLatin1Char('\n')), 1);
    }

    // Leaves out --offline on purpose, since with it no download could be tried and the test would
    // prove nothing. The capture is set up first so that it covers both runs.
    void badArgumentsFailBeforeAnyDownload() {
        test::LogCapture log;
        QCOMPARE(test::runTembrel({QStringLiteral("day"), QStringLiteral("1900-01-01")}).status,
                 usageErrorStatus);
        QCOMPARE(test::runTembrel({QStringLiteral("cal"), QStringLiteral("garbage")}).status,
                 usageErrorStatus);
        QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestDayCommand)
#include "TestDayCommand.moc"
