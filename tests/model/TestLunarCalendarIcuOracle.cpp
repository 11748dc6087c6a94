/*
 * Compares the project's lunar table with ICU's Chinese calendar on every civil day from 1901 to
 * 2099. Days that differ are looked up in a list of accepted ranges, and the others are gathered
 * into runs, so a failure reports date ranges instead of thousands of single days. The sweep
 * finishes before it fails, which puts all the unexpected ranges into one message.
 */
#include "IcuChineseCalendar.h"
#include "model/Date.h"
#include "model/LunarCalendar.h"

#include <QTest>
#include <utility>
#include <vector>

using namespace tembrel;

namespace {

// Lunar months where ICU 72 disagrees with the Hong Kong Observatory tables: nine month
// starts one day off and three leap months placed differently. Inclusive civil-day ranges.
const std::vector<std::pair<const char*, const char*>> knownIcuDifferences = {
    {"1917-03-23", "1917-05-20"}, {"1922-06-25", "1922-08-22"}, {"1954-02-03", "1954-03-04"},
    {"1955-02-22", "1955-03-23"}, {"1987-07-26", "1987-09-22"}, {"1999-01-17", "1999-02-15"},
    {"2012-08-17", "2012-09-15"}, {"2018-11-07", "2018-12-06"}, {"2027-02-06", "2027-03-07"},
    {"2030-02-02", "2030-03-03"}, {"2057-09-28", "2057-10-27"}, {"2070-03-12", "2070-04-10"},
};

// Reached only for days that already differ, so parsing the range texts again on each call costs
// little.
bool isKnownDifference(QDate day) {
    for (const auto& [first, last] : knownIcuDifferences) {
        if (day >= QDate::fromString(QLatin1String(first), Qt::ISODate) &&
            day <= QDate::fromString(QLatin1String(last), Qt::ISODate))
            return true;
    }
    return false;
}

} // namespace

class TestLunarCalendarIcuOracle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void agreesWithIcuOutsideKnownDifferences() {
        test::IcuChineseCalendar icu;
        QStringList unexpected;
        QDate runStart;
        QDate previous;
        // An invalid runStart means no run is open, so closing twice in a row adds nothing.
        auto closeRun = [&] {
            if (runStart.isValid())
                unexpected << runStart.toString(Qt::ISODate) + QStringLiteral("..") +
                                  previous.toString(Qt::ISODate);
            runStart = QDate();
        };
        int agreeing = 0;
        for (QDate day(1901, 1, 1); day <= QDate(2099, 12, 31); day = day.addDays(1)) {
            // ICU is asked about noon, well away from the day boundaries on both sides.
            const qint64 noon = Date::dayStart(day).msecsSinceEpoch() + 12 * 3'600'000;
            const auto ours = LunarCalendar::fromCivilDate(day);
            QVERIFY(ours);
            const auto theirs = icu.fieldsAt(noon);
            const bool same =
                ours->month == theirs.month && ours->isLeapMonth == theirs.leap && ours->day == theirs.day;
            if (same) {
                ++agreeing;
                closeRun();
                // The month names must be ICU's zh_CN forms.
                if (ours->day == 1)
                    QCOMPARE(LunarCalendar::monthName(ours->month, ours->isLeapMonth), icu.monthTextAt(noon));
            } else if (!isKnownDifference(day)) {
                // Only the first day of a run sets its start; later days just move its end. A day
                // from the accepted list neither opens, extends nor closes a run.
                if (!runStart.isValid())
                    runStart = day;
                previous = day;
            }
        }
        // A run that lasts until the final day has no agreeing day after it to close it.
        closeRun();
        if (!unexpected.isEmpty())
            QFAIL(qPrintable(QStringLiteral("unexpected differences from ICU: ") +
                             unexpected.join(QLatin1Char(' '))));
        // The range has 72684 days and the accepted ranges cover 447 of them, so at least 72237
        // must agree. The floor catches a shortened sweep or a list grown too wide.
        QVERIFY(agreeing > 72000);
    }
};

QTEST_GUILESS_MAIN(TestLunarCalendarIcuOracle)
#include "TestLunarCalendarIcuOracle.moc"
