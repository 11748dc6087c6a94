/*
 * Checks the terms command's JSON and plain output for whole years, then calls the functions for
 * Julian days, term instants and day facts directly. The rule behind most cases is that a term
 * belongs to the Beijing calendar day of its instant, even seconds before midnight. Known instants
 * are compared through minutesFrom with a tolerance of one minute, while days and names must match
 * exactly.
 */
#include "CommandLineRun.h"
#include "cli/DayFacts.h"
#include "cli/SolarTermDays.h"
#include "model/Date.h"
#include "model/JulianDayConverter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

using namespace tembrel;

namespace {

using Run = test::CommandRun;

// Puts the command name in front, so callers pass only what follows it; an empty list runs a bare
// "terms".
Run runTerms(const QStringList& args) {
    return test::runTembrel(QStringList{QStringLiteral("terms")} + args);
}

// Minutes between an ISO 8601 instant and a Beijing wall-clock time.
double minutesFrom(const QString& instant, QDate day, QTime beijing) {
    // A fixed offset of 8 hours keeps the expected time independent of the machine's own time
    // zone.
    const QDateTime expected(day, beijing, QTimeZone(8 * 3600));
    // Positive when the instant is earlier than expected: 17:00:30 against 17:01 gives 0.5.
    // Dividing by 60.0 keeps the fraction, and callers take the absolute value.
    return QDateTime::fromString(instant, Qt::ISODate).secsTo(expected) / 60.0;
}

} // namespace

class TestTermsCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void jsonListsTheYearInOrder() {
        const Run run = runTerms({QStringLiteral("2025"), QStringLiteral("--json")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines.size(), 1);
        const QJsonArray terms = QJsonDocument::fromJson(run.lines.first().toUtf8()).array();
        QCOMPARE(terms.size(), 24);
        QCOMPARE(terms.first()[QStringLiteral("name")].toString(), QStringLiteral("小寒"));
        QCOMPARE(terms.last()[QStringLiteral("name")].toString(), QStringLiteral("冬至"));
        for (const QJsonValue& term : terms) {
            // keys() returns the names sorted, so this fixes which keys exist, not the order in
            // which they were written.
            QCOMPARE(term.toObject().keys(), (QStringList{"date", "instant", "name"}));
            const QString instant = term[QStringLiteral("instant")].toString();
            QVERIFY2(instant.endsWith(QStringLiteral("+08:00")), qPrintable(instant));
            // The first ten characters of an ISO instant are its date, here already in Beijing
            // time because of the offset checked above.
            QCOMPARE(instant.left(10), term[QStringLiteral("date")].toString());
        }
        // Counting from 小寒 at 0, the terms run 大寒, 立春, 雨水, 惊蛰 and then 春分 at 5.
        const QJsonValue equinox = terms.at(5);
        QCOMPARE(equinox[QStringLiteral("name")].toString(), QStringLiteral("春分"));
        QCOMPARE(equinox[QStringLiteral("date")].toString(), QStringLiteral("2025-03-20"));
        QVERIFY(qAbs(minutesFrom(equinox[QStringLiteral("instant")].toString(), QDate(2025, 3, 20),
                                 QTime(17, 1))) <= 1);
        QCOMPARE(terms.last()[QStringLiteral("date")].toString(), QStringLiteral("2025-12-21"));
    }

    void plainLinesGiveNameDayAndInstant() {
        const Run run = runTerms({QStringLiteral("2024")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines.size(), 24);
        // Fields are separated by two spaces, so exactly three parts means that no field contains
        // such a gap.
        const QStringList solstice = run.lines.last().split(QStringLiteral("  "));
        QCOMPARE(solstice.size(), 3);
        QCOMPARE(solstice.at(0), QStringLiteral("冬至"));
        QCOMPARE(solstice.at(1), QStringLiteral("2024-12-21"));
        QVERIFY(qAbs(minutesFrom(solstice.at(2), QDate(2024, 12, 21), QTime(17, 20))) <= 1);
    }

    void instantJustBeforeMidnightStaysOnItsDay() {
        // 1979 大寒 falls seconds before midnight: rounding would print the next day.
        const Run run = runTerms({QStringLiteral("1979")});
        // The prefix stops before the seconds: any second of 23:59 passes, while an instant
        // rounded up to 00:00 on the 21st fails.
        QVERIFY2(run.lines.at(1).startsWith(QStringLiteral("大寒  1979-01-20  1979-01-20T23:59:")),
                 qPrintable(run.lines.at(1)));
    }

    void dayOfAnInstant_data() {
        QTest::addColumn<QTime>("beijing");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("instant");
        const QDate day(2025, 3, 20);
        QTest::newRow("five past midnight") << QTime(0, 5) << day << "2025-03-20T00:05:00+08:00";
        QTest::newRow("midnight itself") << QTime(0, 0) << day << "2025-03-20T00:00:00+08:00";
        // The 900 milliseconds must be dropped, not rounded, or the instant would become midnight
        // of the 21st.
        QTest::newRow("last second") << QTime(23, 59, 59, 900) << day << "2025-03-20T23:59:59+08:00";
    }
    void dayOfAnInstant() {
        QFETCH(QTime, beijing);
        // The Julian day of the date stands for Beijing midnight here, and the time is added as a
        // fraction of a day: 00:05 is 300000 / 86400000, about 0.0035.
        const double jd =
            JulianDayConverter::julianDay(2025, 3, 20) + beijing.msecsSinceStartOfDay() / 86400000.0;
        // QTEST compares with the named column of the current row, which is why day and instant
        // are not fetched above.
        QTEST(JulianDayConverter::civilDate(jd), "day");
        QTEST(termInstant(jd).toString(Qt::ISODate), "instant");
    }

    void dayFactsNameTheTermBeginningThatDay() {
        QCOMPARE(dayFactsJson(Date::from(2025, 3, 20)).value(QStringLiteral("solarTerm")).toString(),
                 QStringLiteral("春分"));
        QCOMPARE(dayFactsJson(Date::from(2025, 4, 4)).value(QStringLiteral("solarTerm")).toString(),
                 QStringLiteral("清明"));
        // The day after 春分 begins no term. Its key must still be present and hold null, so readers
        // of the JSON find the same field on such days.
        const QJsonObject ordinary = dayFactsJson(Date::from(2025, 3, 21));
        QVERIFY(ordinary.contains(QStringLiteral("solarTerm")));
        QVERIFY(ordinary.value(QStringLiteral("solarTerm")).isNull());
    }

    void badArgumentsFailWithOneLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("two years") << QStringList{"2024", "2025"};
        QTest::newRow("before range") << QStringList{"1900"};
        QTest::newRow("after range") << QStringList{"2100"};
        QTest::newRow("not a number") << QStringList{"20x5"};
        // QString::toInt would accept the plus sign, so the year has to be refused for its form.
        QTest::newRow("signed") << QStringList{"+2025"};
        QTest::newRow("unknown option") << QStringList{"2025", "--xml"};
    }
    void badArgumentsFailWithOneLine() {
        QFETCH(QStringList, args);
        const Run run = runTerms(args);
        QCOMPARE(run.status, usageErrorStatus);
        // A usage error leaves the output lines empty; the single newline counted below keeps the
        // message to one line.
        QVERIFY(run.lines.isEmpty());
        QCOMPARE(run.error.count(QLatin1Char('\n')), 1);
    }
};

QTEST_GUILESS_MAIN(TestTermsCommand)
#include "TestTermsCommand.moc"
