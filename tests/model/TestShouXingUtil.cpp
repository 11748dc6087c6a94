/*
 * Checks the solar term calculation in layers: the stored series and correction table first, then
 * the clock correction dtCalc, then precise instants against published ones, and last the day that
 * calcQi returns. The helpers number terms from the March equinox of 1999 and turn that number
 * into a longitude, an evenly spaced date and a precise day. The day tests rest on qiAccurate as
 * their reference, so the published instants are what ties them to the real sky. Dates are days
 * counted from J2000, in Beijing time.
 */
#include "model/ShouXingUtil.h"
#include "model/generated/ShouXingTables.h"

#include <QDateTime>
#include <QTest>
#include <cmath>
#include <numbers>

using namespace tembrel;
using namespace tembrel::ShouXingUtil;

namespace {

// A year holds 24 terms, so evenly spaced ones are about 15.218 days apart.
constexpr double termDays = 365.2422 / 24;
constexpr double marchEquinox1999 = 2451259;
constexpr double unixEpochJulianDay = 2440587.5;
constexpr double lowBranchStart = 2322140.76;
constexpr double highBranchStart = 2436935;

// The k-th term after the March equinox of 1999 (negative: before it), the date it is
// expected on if terms were evenly spaced, and the day its precise instant falls on.
double termLongitude(int k) {
    // Terms are 15 degrees apart. The angle is not reduced to one turn, so it also tells the year:
    // k = 24 is a full circle and means the equinox of 2000.
    return k * std::numbers::pi / 12;
}
double meanDate(int k) {
    return marchEquinox1999 + k * termDays - J2000;
}
double preciseDay(int k) {
    // Days counted from J2000 change at noon. Adding half a day moves the change to midnight: an
    // instant of 0.4 belongs to day 0, one of 0.6 to day 1.
    return std::floor(qiAccurate(termLongitude(k)) + 0.5);
}
int termNear(double absoluteJd) {
    // Rounding up gives the first term whose mean date is not before the given day; one day after
    // term 0 the answer is 1.
    return int(std::ceil((absoluteJd - J2000 - meanDate(0)) / termDays));
}

// calcQi of every term whose estimates fall in [from, to): estimates from a week before its
// mean date to a week after all give the day of the precise instant. A week early is where a
// correction looked up from the estimate would belong to the previous term.
void checkDaysOfEstimates(double from, double to) {
    int checked = 0;
    // The search starts and ends 9 days outside the interval because the offsets reach up to 8.1
    // days, so a term outside can still have an estimate inside.
    for (int k = termNear(from - 9); meanDate(k) + J2000 < to + 9; ++k) {
        const double expected = preciseDay(k);
        // From -6.9 to 8.1 is 15.0 days, almost the full distance between two terms, so the
        // estimates go nearly as far as they can without belonging to a neighbour.
        for (double offset : {-6.9, -5.5, 0.0, 8.1}) {
            const double estimate = meanDate(k) + offset;
            // An estimate outside the interval is skipped on its own, while the term's other
            // estimates still count.
            if (estimate + J2000 < from || estimate + J2000 >= to)
                continue;
            ++checked;
            QVERIFY2(calcQi(estimate) == expected,
                     qPrintable(QStringLiteral("term %1, estimate %2 days off").arg(k).arg(offset)));
        }
    }
    // Guards against a loop that passes because it checked nothing. Four estimates are tried per
    // term, and asking for three leaves room for those skipped at the ends.
    QVERIFY(checked > (to - from) / termDays * 3);
}

} // namespace

class TestShouXingUtil : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void seriesLayout() {
        const auto& xl0 = generated::XL0;
        QCOMPARE(xl0[0], 1e10);
        // These entries are the positions where the blocks L0 to L5 begin, followed by the end of
        // the array. A block consists of rows of three numbers, so L0 has (578 - 20) / 3 = 186
        // rows.
        const QList<double> bounds{xl0[1], xl0[2], xl0[3], xl0[4], xl0[5], xl0[6], xl0[7]};
        QCOMPARE(bounds, (QList<double>{20, 578, 920, 1100, 1124, 1136, 1148}));
        QCOMPARE(xl0.size(), std::size_t(1148));
    }

    void seriesTellingRows_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<double>>("triple");
        QTest::newRow("L0 first") << 20 << QList<double>{17534704567, 0, 0};
        QTest::newRow("L0 second") << 23 << QList<double>{334165646, 4.669256804, 6283.075849991};
        QTest::newRow("L0 third") << 26 << QList<double>{3489428, 4.6261024, 12566.1517};
        // 575 is 578 - 3, the last row before L1. Checking rows at both ends of a block reveals
        // values lost or added in between.
        QTest::newRow("L0 last") << 575 << QList<double>{179, 1.259, 12559.038};
        QTest::newRow("L1 first") << 578 << QList<double>{62833196674749, 0, 0};
        QTest::newRow("L1 second") << 581 << QList<double>{20605886, 2.67823456, 6283.07584999};
        QTest::newRow("L2 first") << 920 << QList<double>{5291887, 0, 0};
        QTest::newRow("L2 second") << 923 << QList<double>{871984, 1.072097, 6283.07585};
        QTest::newRow("L3 first") << 1100 << QList<double>{28923, 5.84384, 6283.07585};
        QTest::newRow("L3 second") << 1103 << QList<double>{3496, 0, 0};
        QTest::newRow("L4 first") << 1124 << QList<double>{11408, 3.14159, 0};
        QTest::newRow("L5 first") << 1136 << QList<double>{88, 3.14, 0};
        QTest::newRow("L5 second") << 1139 << QList<double>{17, 2.77, 6283.08};
        QTest::newRow("L5 third") << 1142 << QList<double>{5, 2.01, 155.42};
        QTest::newRow("L5 last") << 1145 << QList<double>{3, 2.21, 12566.15};
    }
    void seriesTellingRows() {
        QFETCH(int, index);
        const auto i = std::size_t(index);
        const auto& xl0 = generated::XL0;
        QTEST((QList<double>{xl0[i], xl0[i + 1], xl0[i + 2]}), "triple");
    }

    void decodeExpandsLettersAndKeepsDigits() {
        // Digits pass through unchanged while a letter can stand for a longer run, so three
        // characters become 2 + 10 + 1 = 13 here.
        QCOMPARE(decode(QStringLiteral("kF2")), QStringLiteral("01") + QString(10, u'0') + u'2');
        QCOMPARE(decode(QStringLiteral("A")).size(), 60);
        QCOMPARE(decode(QStringLiteral("E1")), QString(20, u'0') + u'1');
        QCOMPARE(decode(QStringLiteral("jhl")), QStringLiteral("0101001001") + QStringLiteral("0000000002"));
        QCOMPARE(decode(QString()), QString());
    }

    void correctionStringCoversTheLowBranch() {
        const QString qb = decode(QString::fromLatin1(generated::QB));
        // The low branch spans about 114794 days, or 7543.1 terms of 15.218 days, so 7544 digits
        // give one for each term.
        QCOMPARE(qb.size(), 7544);
        // The three counts add up to the length only if no letter is left undecoded.
        QCOMPARE(qb.count(u'0') + qb.count(u'1') + qb.count(u'2'), qb.size());
    }

    void deltaT_data() {
        QTest::addColumn<double>("year");
        QTest::addColumn<double>("seconds");
        QTest::newRow("start of a piece") << 2000.0 << 63.87;
        // Here x is 5 on a scale of 0 to 10, so the cubic gives 51 + 6.45 - 0.65 + 0.4 = 57.2
        // seconds.
        QTest::newRow("inside a decade piece") << 1990.0 << 51.0 + 1.29 * 5 - 0.026 * 25 + 0.0032 * 125;
        // This piece counts in years, so x is 2, the years since the piece began.
        QTest::newRow("yearly piece") << 2046.0 << 69.9737 + 0.1469 * 2 + 0.005 * 4 + 0.000066 * 8;
        QTest::newRow("blend meets the table at 2050") << 2050.0 << 71.0457;
        QTest::newRow("blend ends on the parabola") << 2150.0 << dtExt(2150, 31);
        // The parabola is centred on 1820 and counts in centuries: (2200 - 1820) / 100 = 3.8.
        QTest::newRow("parabola alone later") << 2200.0 << 31 * 3.8 * 3.8 - 20;
    }
    void deltaT() {
        QFETCH(double, year);
        QFETCH(double, seconds);
        QVERIFY2(qAbs(dtCalc(year) - seconds) < 1e-9, qPrintable(QString::number(dtCalc(year), 'f', 9)));
        // dtT takes days from J2000 and returns days, whereas dtCalc takes a year and returns
        // seconds.
        QCOMPARE(dtT((year - 2000) * 365.2425), dtCalc(year) / 86400);
    }

    void deltaTRecentPiecesJoin() {
        // The pieces from 2016 on are cubics in years; read on the 0…10 scale they would jump
        // by seconds where they meet.
        for (double year = 2020; year <= 2050; year += year < 2048 ? 4 : 2) {
            // Compares the value at the start of a piece with the one just before it, for 2020,
            // 2024 and so on to 2048, then 2050.
            const double jump = dtCalc(year) - dtCalc(year - 1e-9);
            QVERIFY2(qAbs(jump) < 0.1, qPrintable(QStringLiteral("%1: %2 s").arg(year).arg(jump)));
        }
    }

    void longitudeOfTheComputedInstantIsTheTerm() {
        // The terms run from the 1660s to 2099. Finding the time for a longitude and computing the
        // longitude at that time must lead back to the start. Both solvers return centuries, hence
        // the factor 36525 * 86400 for seconds.
        for (int k : {-8000, -24, 0, 7, 625, 2400}) {
            const double w = termLongitude(k);
            QVERIFY(qAbs(saLon(saLonT(w), -1) - w) < 3e-8); // 0.2 s of the Sun's motion
            // The fast series stays well inside the 20 minutes that qiHigh guards against.
            QVERIFY(qAbs(saLonT2(w) - saLonT(w)) * 36525 * 86400 < 600);
        }
    }

    void preciseInstantsMatchPublishedOnes_data() {
        QTest::addColumn<int>("term");
        QTest::addColumn<QDateTime>("published"); // to the minute, UTC
        // Term 24 is one year after the 1999 equinox, and a season adds 6: 30 is June, 36
        // September, 42 December.
        QTest::newRow("2000 March equinox") << 24 << QDateTime(QDate(2000, 3, 20), QTime(7, 35), Qt::UTC);
        QTest::newRow("2000 June solstice") << 30 << QDateTime(QDate(2000, 6, 21), QTime(1, 48), Qt::UTC);
        QTest::newRow("2000 September equinox")
            << 36 << QDateTime(QDate(2000, 9, 22), QTime(17, 27), Qt::UTC);
        QTest::newRow("2000 December solstice")
            << 42 << QDateTime(QDate(2000, 12, 21), QTime(13, 37), Qt::UTC);
        QTest::newRow("2024 December solstice")
            << 42 + 24 * 24 << QDateTime(QDate(2024, 12, 21), QTime(9, 20), Qt::UTC);
        QTest::newRow("2025 March equinox") << 26 * 24 << QDateTime(QDate(2025, 3, 20), QTime(9, 1), Qt::UTC);
    }
    void preciseInstantsMatchPublishedOnes() {
        QFETCH(int, term);
        QFETCH(QDateTime, published);
        // Milliseconds become days, the Unix epoch turns them into a Julian day, and a third of a
        // day shifts UTC by 8 hours to Beijing time.
        const double beijing =
            published.toMSecsSinceEpoch() / 86400000.0 + unixEpochJulianDay + ONE_THIRD - J2000;
        const double error = (qiAccurate(termLongitude(term)) - beijing) * 86400;
        // Published times stop at the minute, so a good part of the 90 seconds covers their
        // rounding.
        QVERIFY2(qAbs(error) < 90, qPrintable(QStringLiteral("%1 s").arg(error)));
    }

    void refinedInstantForgivesEstimatesDaysOff() {
        // qiAccurate2 starts from a date instead of a longitude. Four days off is well under half
        // of the 15.2 days between terms, so the nearest term is unchanged and the instant must be
        // the same.
        const double instant = qiAccurate(termLongitude(26 * 24));
        for (double offset : {-4.0, -1.5, 0.0, 2.5, 4.0})
            QCOMPARE(qiAccurate2(instant + offset), instant);
    }

    void highBranchGivesThePreciseDay() {
        checkDaysOfEstimates(highBranchStart, J2000 + 36525); // 1960 to 2100
    }

    void lowBranchWithCorrectionsGivesThePreciseDay() {
        // The interval ends where the high branch begins and excludes that point, so an estimate
        // on the border is tested with the high branch.
        checkDaysOfEstimates(lowBranchStart, highBranchStart); // September 1645 to 1959
    }

    void meanTermTableBefore1645StaysNearTheTrueTerms() {
        // 97 is 4 * 24 + 1, so each step goes on by four years and one term, and the sample passes
        // through the whole cycle of 24 terms without testing them one by one.
        for (int k = termNear(generated::QI_KB.front()); meanDate(k) + J2000 < lowBranchStart - 8.2;
             k += 97) {
            const double day = calcQi(meanDate(k));
            QCOMPARE(day, std::floor(day));
            // Evenly spaced terms ignore that the Sun's apparent speed changes over the year, so
            // they may miss the true day by a few days.
            QVERIFY2(qAbs(day - preciseDay(k)) <= 3, qPrintable(QStringLiteral("term %1").arg(k)));
        }
    }
};

QTEST_GUILESS_MAIN(TestShouXingUtil)
#include "TestShouXingUtil.moc"
