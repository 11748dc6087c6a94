/*
 * Runs the cal command in the test process and checks its month grid as text and as JSON. The
 * helpers add the command's name and --offline, join the output lines and look up single cells by
 * date. Each expected position follows from the weeks starting on Monday and from the weekday of
 * the month's first day.
 */
#include "CommandLineRun.h"
#include "ManualClock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tembrel;

namespace {

// The option goes last, after the arguments under test, so the bad-argument rows are parsed with
// it as well.
test::CommandRun runCal(const QStringList& args) {
    // Offline: the tests never reach the network.
    return test::runTembrel(QStringList{QStringLiteral("cal")} + args +
                            QStringList{QStringLiteral("--offline")});
}

QString output(const test::CommandRun& run) {
    return run.lines.join(u'\n');
}

// Has a value to return, so it cannot use QCOMPARE, which returns without one; a failed run ends
// the process with the command's own error instead.
QJsonObject calJson(const QString& month) {
    const test::CommandRun run = runCal({month, QStringLiteral("--json")});
    if (run.status != 0)
        qFatal("cal %s failed: %s", qPrintable(month), qPrintable(run.error));
    return QJsonDocument::fromJson(output(run).toUtf8()).object();
}

// Placeholder cells carry no date, read as an empty string, so they never match.
QJsonObject cellOf(const QJsonObject& block, const QString& iso) {
    for (const QJsonValue& week : block.value("weeks").toArray()) {
        for (const QJsonValue& cell : week.toArray()) {
            if (cell.toObject().value("date").toString() == iso)
                return cell.toObject();
        }
    }
    // qFatal does not return, so no value is needed after it.
    qFatal("no cell for %s", qPrintable(iso));
}

} // namespace

// There is no clock for the whole class: the tests name their month, and the one that depends on
// today sets its own.
class TestCalCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textGridShowsTheSolarTerms() {
        const test::CommandRun run = runCal({QStringLiteral("2025-03")});
        QCOMPARE(run.status, 0);
        QVERIFY(run.error.isEmpty());
        const QStringList& lines = run.lines;
        QCOMPARE(lines[0].trimmed(), QStringLiteral("2025-03"));
        QVERIFY(lines[1].startsWith(QStringLiteral("一")) && lines[1].endsWith(QStringLiteral("日")));
        // The second week runs 3 ... 9: 惊蛰 under Wednesday the 5th; the fourth 17 ... 23: 春分
        // under Thursday the 20th.
        QVERIFY(lines[4].startsWith(QStringLiteral(" 3         4         5")));
        // Splitting at blanks gives one caption a day, as these weeks are full and no caption
        // contains a blank. Index 2 is Wednesday, counted from Monday as 0.
        QCOMPARE(lines[5].split(u' ', Qt::SkipEmptyParts).value(2), QStringLiteral("惊蛰"));
        QVERIFY(lines[8].startsWith(QStringLiteral("17        18        19        20")));
        QCOMPARE(lines[9].split(u' ', Qt::SkipEmptyParts).value(3), QStringLiteral("春分"));
        QCOMPARE(lines.filter(QStringLiteral("惊蛰")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("春分")).size(), 1);
        QVERIFY(!output(run).contains(u'\x1b')); // not a terminal
    }

    void jsonBlock() {
        const QJsonObject block = calJson(QStringLiteral("2027-02"));
        // Months are counted from January 1901 as 0: (2027 - 1901) × 12 + 1 = 1513.
        QCOMPARE(block.value("index").toInt(), 1513);
        QCOMPARE(block.value("year").toInt(), 2027);
        QCOMPARE(block.value("month").toInt(), 2);
        QCOMPARE(block.value("title").toString(), QStringLiteral("2027-02"));
        // February 2027 has 28 days and starts on a Monday, so it fills four weeks without
        // placeholders.
        QCOMPARE(block.value("weeks").toArray().size(), 4);
        const QJsonObject newYear = cellOf(block, "2027-02-06");
        // The first day of a lunar month shows the month's name instead of the day.
        QCOMPARE(newYear.value("lunarText").toString(), QStringLiteral("正月"));
        // QJsonObject returns its keys sorted, so this list has to be in alphabetical order, and a
        // new field must be added here.
        const QStringList keys{"cornerMark", "date",      "gridIndex", "holidayName", "isHoliday", "isToday",
                               "isWeekend",  "isWorkday", "lunarText", "solarDay",    "solarTerm"};
        QCOMPARE(newYear.keys(), keys);
        QCOMPARE(newYear.value("gridIndex").toInt(), 5);
        QCOMPARE(newYear.value("solarDay").toInt(), 6);
        QVERIFY(newYear.value("isWeekend").toBool());
        // isNull is false for a missing key, so these fields have to be present with the value
        // null.
        QVERIFY(newYear.value("solarTerm").isNull() && newYear.value("holidayName").isNull() &&
                newYear.value("cornerMark").isNull());
        QCOMPARE(cellOf(block, "2027-02-04").value("solarTerm").toString(), QStringLiteral("立春"));
    }

    void jsonPlaceholders() {
        const QJsonArray weeks = calJson(QStringLiteral("2025-03")).value("weeks").toArray();
        // 1 March 2025 is a Saturday, so five placeholders come first; 5 + 31 = 36 cells need a
        // sixth week, whose last six, 36 … 41, are placeholders again.
        QCOMPARE(weeks.size(), 6);
        QCOMPARE(weeks[0].toArray()[4].toObject(), (QJsonObject{{"placeholder", true}, {"gridIndex", 4}}));
        QCOMPARE(weeks[0].toArray()[5].toObject().value("date").toString(), QStringLiteral("2025-03-01"));
        QCOMPARE(weeks[5].toArray()[6].toObject(), (QJsonObject{{"placeholder", true}, {"gridIndex", 41}}));
    }

    void withoutAMonthThisChinaMonth() {
        // 2025-12-31 17:00 UTC is already January 2026 in China.
        test::ManualClock clock(Date::fromMsecsSinceEpoch(1767200400000));
        // The clock lives until the end of the test, so the text run and the JSON run both take it
        // as now.
        const test::CommandRun run = runCal({});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines.value(0).trimmed(), QStringLiteral("2026-01"));
        const QJsonObject block = QJsonDocument::fromJson(output(runCal({"--json"})).toUtf8()).object();
        QVERIFY(cellOf(block, "2026-01-01").value("isToday").toBool());
    }

    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("one-digit month")
            << QStringList{"2025-3"} << "not a month of the form YYYY-MM: 2025-3";
        QTest::newRow("month 13") << QStringList{"2025-13"} << "not a month of the form YYYY-MM: 2025-13";
        QTest::newRow("month 00") << QStringList{"2025-00"} << "not a month of the form YYYY-MM: 2025-00";
        QTest::newRow("a day") << QStringList{"2025-03-01"} << "not a month of the form YYYY-MM: 2025-03-01";
        QTest::newRow("text") << QStringList{"march"} << "not a month of the form YYYY-MM: march";
        // A correct form outside the table gets a message of its own, which names the range.
        QTest::newRow("before the range")
            << QStringList{"1900-12"} << "outside the supported range 1901-01 ... 2099-12: 1900-12";
        QTest::newRow("after the range")
            << QStringList{"2100-01", "--json"} << "outside the supported range 1901-01 ... 2099-12: 2100-01";
        QTest::newRow("two months") << QStringList{"2025-03", "2025-04"} << "expected at most one month";
        QTest::newRow("unknown option") << QStringList{"--yaml"} << "unknown option --yaml";
    }
    void badArguments() {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        const test::CommandRun run = runCal(args);
        QCOMPARE(run.status, usageErrorStatus);
        QVERIFY(run.lines.isEmpty());
        // The whole text is compared, so a change to the usage line or to the options has to be
        // repeated here. The error stays plain text even for the row with --json.
        QCOMPARE(run.error, "tembrel cal: " + reason +
                                " (usage: tembrel cal [YYYY-MM] [--json] [--offline] [--verbose])\n");
    }
};

QTEST_GUILESS_MAIN(TestCalCommand)
#include "TestCalCommand.moc"
