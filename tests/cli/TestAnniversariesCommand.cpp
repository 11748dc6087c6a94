/*
 * Runs the anniversaries command, and day where it shows anniversaries, inside the test process
 * and compares exit status, output lines and error text. The commands share nothing but the stored
 * list, so a test builds its state by running add first and later runs read it back from disk.
 * Each test gets a new data folder and therefore starts without a list. The clock is fixed, since
 * day counts, ages and default ranges are reckoned from today.
 */
#include "CommandLineRun.h"
#include "ManualClock.h"
#include "TestData.h"
#include "anniversaries/AnniversaryStore.h"
#include "cli/PrivateModule.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace tembrel;

namespace {

// Puts the command's name in front, so the tests write only what follows it.
test::CommandRun anniversaries(const QStringList& args) {
    return test::runTembrel(QStringList{QStringLiteral("anniversaries")} + args);
}

// Text that is not a JSON object gives an empty object, so a bad line shows up as a failed
// comparison of its values.
QJsonObject jsonLine(const QString& line) {
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

} // namespace

// Today is 8 September 2026 throughout. The expected texts depend on it: 25 September is 17 days
// away, and 20 May has passed for this year, so its next date is in 2027.
class TestAnniversariesCommand : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2026, 9, 8).addingSeconds(10 * 3600)};

private Q_SLOTS:
    void initTestCase() { PrivateModule::setFolderForTesting(QStringLiteral(TEMBREL_MODULE_DIR)); }
    void init() {
        // Qt runs init before every test and every data row, so a file left by one row cannot hide
        // a write by the next.
        qputenv("XDG_DATA_HOME", QFile::encodeName(test::freshTestFolder(QStringLiteral("data"))));
    }

    // Bad input exits 2 with one line that says what is wrong, and writes nothing.
    void badInputIsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("month 13") << QStringList{"add", "a", "--lunar", "13-01"}
                                  << "月份须在 1 到 12 之间：13";
        QTest::newRow("lunar day 31")
            << QStringList{"add", "a", "--lunar", "01-31"} << "农历每月只有初一到三十：31 日";
        // No year in the supported range has this leap month, so it is refused without a year
        // being given.
        QTest::newRow("闰正月") << QStringList{"add", "a", "--lunar", "01-01", "--leap"}
                                << "1901–2099 年间没有闰正月";
        QTest::newRow("闰腊月") << QStringList{"add", "a", "--lunar", "12-10", "--leap"}
                                << "1901–2099 年间没有闰腊月";
        // The second month does have a leap month in some years, 2023 for one, so here it is the
        // given year that rules the date out.
        QTest::newRow("a leap month the year lacks")
            << QStringList{"add", "a", "--lunar", "02-30", "--leap", "--year", "2024"}
            << "农历 2024 年没有闰二月";
        QTest::newRow("Gregorian 02-30")
            << QStringList{"add", "a", "--solar", "02-30"} << "公历没有 2 月 30 日";
        QTest::newRow("not MM-DD") << QStringList{"add", "a", "--lunar", "8/15"}
                                   << "not a date of the form MM-DD: 8/15";
        QTest::newRow("no date") << QStringList{"add", "a"} << "give --lunar MM-DD or --solar MM-DD";
        // Two dates get the same message as none: exactly one of the options has to be given.
        QTest::newRow("two dates") << QStringList{"add", "a", "--lunar", "01-01", "--solar", "01-01"}
                                   << "give --lunar MM-DD or --solar MM-DD";
        QTest::newRow("Gregorian leap")
            << QStringList{"add", "a", "--solar", "01-01", "--leap"} << "--leap goes with --lunar";
        QTest::newRow("bad year") << QStringList{"add", "a", "--solar", "01-01", "--year", "66"}
                                  << "not a year of the form YYYY: 66";
        // Four digits pass the check of the form that stopped 66, and the range check refuses
        // them.
        QTest::newRow("year out of range") << QStringList{"add", "a", "--solar", "01-01", "--year", "1800"}
                                           << "年份须在 1901 到 2099 之间：1800";
        // One bad item refuses the whole list; the valid 3 is not kept.
        QTest::newRow("bad reminders") << QStringList{"add", "a", "--solar", "01-01", "--remind", "3,x"}
                                       << "not a list of days from 0 to 60: 3,x";
        QTest::newRow("bad time") << QStringList{"add", "a", "--solar", "01-01", "--at", "25:00"}
                                  << "not a time of the form HH:MM: 25:00";
        QTest::newRow("no name") << QStringList{"add", "--solar", "01-01"} << "expected one name";
        QTest::newRow("reversed range")
            << QStringList{"next", "--from", "2021-02-01", "--to", "2021-01-01"} << "--to is before --from";
        // The error only has to mention the day that was refused.
        QTest::newRow("day outside the table") << QStringList{"next", "--from", "2100-01-01"} << "2100-01-01";
        QTest::newRow("export without a format") << QStringList{"export"} << "give --ics, the one format";
        QTest::newRow("export of no years")
            << QStringList{"export", "--ics", "--years", "0"} << "not a number of years from 1 to 199: 0";
        QTest::newRow("no command") << QStringList{} << "expected a command";
        QTest::newRow("unknown command") << QStringList{"forget"} << "unknown command forget";
    }
    void badInputIsRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        const test::CommandRun run = anniversaries(args);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.error.contains(reason), qPrintable(run.error));
        // One newline means one line: the reason comes without a longer help text after it.
        QCOMPARE(run.error.count(u'\n'), 1);
        // Even the rows for add must fail before the list is first saved.
        QVERIFY(!QFileInfo::exists(AnniversaryStore::defaultPath()));
    }

    // The same list the application reads: added, listed, refused twice by name, removed.
    void addListRemove() {
        QCOMPARE(anniversaries({"add", "妈妈生日", "--lunar", "08-15", "--year", "1966", "--birthday",
                                "--remind", "3,0"})
                     .lines,
                 QStringList{"已添加 妈妈生日：农历八月十五 · 下次 2026-09-25 周五，还有 17 天 · 60 岁"});
        // Given without --birthday, so its years are counted as 周年 where the birthday above has 岁.
        QCOMPARE(anniversaries({"add", "结婚", "--solar", "05-20", "--year", "2016"}).status, 0);
        // The name alone decides: another date does not make the entry a different one.
        const test::CommandRun taken = anniversaries({"add", "结婚", "--solar", "05-21"});
        QCOMPARE(taken.status, 2);
        QVERIFY(taken.error.contains("已有名为“结婚”的纪念日"));

        // A new store reads the file again, so this checks what was saved and not what a command
        // held in memory.
        const auto stored = AnniversaryStore().load().anniversaries;
        QCOMPARE(stored.size(), 2u);
        // Given as 3,0 and stored in ascending order.
        QCOMPARE(stored[0].reminders.daysBefore, (std::vector<int>{0, 3}));
        QCOMPARE(stored[0].kind, AnniversaryKind::birthday);
        QCOMPARE(anniversaries({"list"}).lines,
                 (QStringList{"妈妈生日  农历八月十五 · 下次 2026-09-25 周五，还有 17 天 · 60 岁",
                              "结婚  公历5月20日 · 下次 2027-05-20 周四，还有 254 天 · 11 周年"}));
        const QJsonObject listed = jsonLine(anniversaries({"list", "--json"}).lines.first());
        QCOMPARE(listed.value("name").toString(), "妈妈生日");
        QCOMPARE(listed.value("next").toString(), "2026-09-25");
        QCOMPARE(listed.value("year").toInt(), 1966);

        QCOMPARE(anniversaries({"remove", "结婚"}).status, 0);
        const test::CommandRun missing = anniversaries({"remove", "结婚"});
        // An entry that is not there exits 1, while a name already taken exits 2 like bad input.
        QCOMPARE(missing.status, 1);
        QVERIFY(missing.error.contains("没有名为“结婚”的纪念日"));
        QCOMPARE(AnniversaryStore().load().anniversaries.size(), 1u);
    }

    // Every occurrence in date order, a lunar date twice in 2021, as JSON lines and as text.
    void nextInDateOrder() {
        // This lunar day falls on 1 January 2021, still in the lunar year 2020, and again on 21
        // December, so one Gregorian year holds it twice.
        QCOMPARE(anniversaries({"add", "冬月", "--lunar", "11-18"}).status, 0);
        QCOMPARE(anniversaries({"add", "结婚", "--solar", "05-20", "--year", "2016"}).status, 0);
        // The first day of the range counts, or the occurrence on 1 January would be lost.
        const test::CommandRun json =
            anniversaries({"next", "--from", "2021-01-01", "--to", "2021-12-31", "--json"});
        QCOMPARE(json.status, 0);
        QStringList seen;
        for (const QString& line : json.lines) {
            const QJsonObject occurrence = jsonLine(line);
            seen.append(occurrence.value("date").toString() + u' ' + occurrence.value("name").toString() +
                        u' ' + occurrence.value("lunar").toString());
        }
        // The lunar date is given for Gregorian anniversaries too: 20 May 2021 is 四月初九.
        QCOMPARE(seen, (QStringList{"2021-01-01 冬月 十一月十八", "2021-05-20 结婚 四月初九",
                                    "2021-12-21 冬月 十一月十八"}));
        // The second line is the Gregorian one: 2021 - 2016 = 5.
        QCOMPARE(jsonLine(json.lines[1]).value("years").toInt(), 5);
        QCOMPARE(anniversaries({"next", "--from", "2021-12-01", "--to", "2021-12-31"}).lines,
                 QStringList{"2021-12-21 周二  冬月 · 农历十一月十八"});
        // By default the year from today.
        QCOMPARE(anniversaries({"next"}).lines,
                 (QStringList{"2026-12-26 周六  冬月 · 农历十一月十八", "2027-05-20 周四  结婚 · 11 周年"}));
    }

    void dayIncludesItsAnniversaries() {
        QCOMPARE(anniversaries({"add", "冬月", "--lunar", "11-18"}).status, 0);
        const test::CommandRun run =
            test::runTembrel({"day", "2021-12-20", "2021-12-21", "--json", "--offline"});
        QCOMPARE(run.lines.size(), 2);
        // The two days are neighbours, so an occurrence placed one day off would show up here.
        QCOMPARE(jsonLine(run.lines[0]).value("anniversaries").toArray().size(), 0);
        const QJsonArray found = jsonLine(run.lines[1]).value("anniversaries").toArray();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].toObject().value("text").toString(), "冬月 · 农历十一月十八");
    }

    // Through the ics module: an event a year, with the year in its UID.
    void exportThroughTheModule() {
        QCOMPARE(anniversaries({"add", "结婚", "--solar", "05-20", "--year", "2016"}).status, 0);
        const test::CommandRun run = anniversaries({"export", "--ics", "--years", "3"});
        QCOMPARE(run.status, 0);
        // iCalendar lines end in CR LF. Trimming here, and the \\s* in the pattern below, allow
        // for a carriage return left at the end of a line.
        QCOMPARE(run.lines.first().trimmed(), "BEGIN:VCALENDAR");
        QCOMPARE(run.lines.filter("BEGIN:VEVENT").size(), 3);
        // This year's 20 May is over, so three years of export start with 2027.
        QCOMPARE(run.lines.filter(QRegularExpression("^UID:.*-(2027|2028|2029)@tembrel\\s*$")).size(), 3);
    }

    // A damaged list is reported and what it held still shows; a later version's is left alone.
    void storeProblemsAreReported() {
        QVERIFY(test::writeTestFile(AnniversaryStore::defaultPath(), "{oops"));
        const test::CommandRun listed = anniversaries({"list"});
        // The damage is reported on the error stream, yet listing still succeeds.
        QCOMPARE(listed.status, 0);
        QVERIFY(listed.error.contains("纪念日文件已损坏"));
        QVERIFY(
            test::writeTestFile(AnniversaryStore::defaultPath(), R"({"version": 9, "anniversaries": []})"));
        // Adding would mean saving over the newer file, so the command gives up with status 1.
        const test::CommandRun added = anniversaries({"add", "a", "--solar", "01-01"});
        QCOMPARE(added.status, 1);
        QVERIFY(added.error.contains("由更新版本的 tembrel 写入"));
    }
};

// Nothing here needs windows, so a core application is enough and no display is required.
QTEST_GUILESS_MAIN(TestAnniversariesCommand)
#include "TestAnniversariesCommand.moc"
