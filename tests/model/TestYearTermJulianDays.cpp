/*
 * Checks the computed solar term instants against published times and days, and the year lists
 * against one another. A list begins with terms of the previous December and runs on into the next
 * year, so a term of the civil year itself is found at firstTermOfYear + n. The instants are
 * Julian days in Beijing time, which lets them be compared with civil days without a time zone
 * step. All tests read the same lists from yearLists.
 */
#include "TestData.h"
#include "model/CalendarDataService.h"
#include "model/JulianDayConverter.h"
#include "model/YearTermJulianDays.h"

#include <QDate>
#include <QFile>
#include <QMap>
#include <QTest>
#include <cmath>

using namespace tembrel;

namespace {

// The years of the published table; yearLists adds one more on either side.
constexpr int firstYear = 1901;
constexpr int lastYear = 2100;

// Here n counts from the first term of the civil year, not from the start of a year list. The name
// has to be spelled as in the published table, since it becomes part of the lookup key.
QString termName(int n) {
    return CalendarDataService::solarTermDisplayName(
        CalendarDataService::jieQiInUse().at(firstTermOfYear + n));
}

// Built on first use and then shared, so the 202 lists from 1900 to 2101 are computed once for all
// tests.
const QMap<int, QList<double>>& yearLists() {
    static const QMap<int, QList<double>> lists = [] {
        QMap<int, QList<double>> all;
        for (int year = firstYear - 1; year <= lastYear + 1; ++year)
            all.insert(year, yearTermJulianDays(year));
        return all;
    }();
    return lists;
}

// Julian days turn at noon, so half a day is added before rounding down: 2451544.5, the midnight
// that opens 1 January 2000, gives day 2451545, and 2451545.5 already gives 2 January.
QDate civilDay(double julianDay) {
    return QDate::fromJulianDay(qint64(std::floor(julianDay + 0.5)));
}

// Distance to the nearer midnight, before or after: 23:59:30 is 86370 seconds into its day and
// gives 30, as 00:00:30 does.
double secondsFromMidnight(double julianDay) {
    const double intoDay = (julianDay + 0.5 - std::floor(julianDay + 0.5)) * 86400;
    return std::min(intoDay, 86400 - intoDay);
}

// "YYYY name" -> published civil day, from the Hong Kong Observatory tables.
QMap<QString, QDate> publishedTermDays() {
    QFile file(test::sharedDataPath(QStringLiteral("solar-term-days-1901-2100.tsv")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QMap<QString, QDate> days;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(u'\t');
        // Splitting gives at least one field even for a blank line, so first() is valid; lines
        // without a date and a name are then skipped.
        const QDate day = QDate::fromString(fields.first(), Qt::ISODate);
        if (fields.size() == 2 && day.isValid())
            days.insert(QStringLiteral("%1 %2").arg(day.year()).arg(fields.last()), day);
    }
    return days;
}

} // namespace

class TestYearTermJulianDays : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void termsOf2025_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("beijingTime"); // published, to the minute
        QTest::newRow("冬至 of December 2024") << 1 << QDate(2024, 12, 21) << QTime(17, 20);
        QTest::newRow("春分") << 7 << QDate(2025, 3, 20) << QTime(17, 1);
        QTest::newRow("清明") << 8 << QDate(2025, 4, 4) << QTime(20, 48);
        QTest::newRow("冬至") << 25 << QDate(2025, 12, 21) << QTime(23, 3);
    }
    void termsOf2025() {
        QFETCH(int, index);
        QFETCH(QDate, day);
        QFETCH(QTime, beijingTime);
        const double instant = yearLists().value(2025).at(index);
        // The midnight that opens the day, so a time of day is added as a fraction: 17:20 is 62400
        // of 86400 seconds, about 0.722.
        const double dayStart = JulianDayConverter::julianDay(day.year(), day.month(), day.day());
        QVERIFY(dayStart <= instant && instant < dayStart + 1);
        const double published = dayStart + beijingTime.msecsSinceStartOfDay() / 86400000.0;
        QVERIFY2(qAbs(instant - published) * 86400 < 90, qPrintable(QString::number(instant, 'f', 6)));
    }

    void listsRunInOrderAtTermSpacing() {
        for (const QList<double>& list : yearLists()) {
            QCOMPARE(list.size(), yearTermCount);
            for (int i = 1; i < list.size(); ++i) {
                const double gap = list[i] - list[i - 1];
                // The sun covers 15 degrees from term to term, fastest in early January and
                // slowest in early July, so the gaps vary around 15.2 days.
                QVERIFY2(gap > 14.5 && gap < 16, qPrintable(QString::number(gap)));
            }
        }
    }

    void neighbouringYearsShareTheirOverlapExactly() {
        // Indices 24…30 of year Y are the terms 0…6 of year Y+1 (大雪 to 惊蛰).
        const auto& lists = yearLists();
        // The first pass compares 1900 with 1901 and the last 2100 with 2101, so both extra years
        // are needed.
        for (int year = firstYear - 1; year <= lastYear; ++year) {
            for (int i = 24; i < yearTermCount; ++i)
                QCOMPARE(lists.value(year).at(i), lists.value(year + 1).at(i - 24));
        }
    }

    void termDaysAgreeWithHongKongObservatory() {
        // Before 1929 the published days follow older time conventions; from then on they differ
        // only where the instant lies within a minute of midnight.
        const QStringList olderConventions{QStringLiteral("1912 小雪"), QStringLiteral("1913 秋分"),
                                           QStringLiteral("1917 大雪"), QStringLiteral("1927 白露"),
                                           QStringLiteral("1928 夏至")};
        const QStringList nearMidnight{QStringLiteral("1979 大寒")};
        const QMap<QString, QDate> published = publishedTermDays();
        // A skipped line or a repeated term shows up here, before any day is compared.
        QCOMPARE(published.size(), (lastYear - firstYear + 1) * termsPerYear);

        QStringList differing;
        for (int year = firstYear; year <= lastYear; ++year) {
            // value() returns a copy, which the const reference keeps alive for the loop body.
            const QList<double>& list = yearLists().value(year);
            for (int n = 0; n < termsPerYear; ++n) {
                const QString key = QStringLiteral("%1 %2").arg(year).arg(termName(n));
                const double instant = list.at(firstTermOfYear + n);
                // Without this a missing key would give an invalid date and pass for a differing
                // day.
                QVERIFY2(published.contains(key), qPrintable(key));
                if (civilDay(instant) == published.value(key))
                    continue;
                differing << key;
                QVERIFY2(year < 1929 || secondsFromMidnight(instant) < 60, qPrintable(key));
            }
        }
        // Compared in full and in order of time, so a known difference that disappears fails the
        // test just as a new one does.
        QCOMPARE(differing, olderConventions + nearMidnight);
    }
};

QTEST_GUILESS_MAIN(TestYearTermJulianDays)
#include "TestYearTermJulianDays.moc"
