#include "model/SolarTermFile.h"
#include "model/YearTermJulianDays.h"

#include <QTest>

using namespace tembrel;

class TestSolarTermFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The checks must never turn down what the computation itself gives, or every start
    // would recompute and rewrite the cache. The service reads the years on both sides of
    // the calendar's range too.
    void everyComputedYearIsAccepted() {
        for (int year = 1900; year <= 2100; ++year) {
            const QList<double> computed = yearTermJulianDays(year);
            QString error;
            QCOMPARE(SolarTermFile::decode(SolarTermFile::encode(computed), year, &error), computed);
            QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(year).arg(error)));
        }
    }

    void oneEntryIsComputedLikeTheWholeList() {
        for (int year : {1901, 1979, 2025, 2099}) {
            const QList<double> list = yearTermJulianDays(year);
            for (int index = 0; index < yearTermCount; ++index)
                QCOMPARE(yearTermJulianDay(year, index), list[index]);
        }
    }

    void anotherYearsListIsTurnedDown() {
        QString error;
        QVERIFY(!SolarTermFile::decode(SolarTermFile::encode(yearTermJulianDays(2024)), 2025, &error));
        QCOMPARE(error, QStringLiteral("entry 0 is not the computed instant"));
    }
};

QTEST_GUILESS_MAIN(TestSolarTermFile)
#include "TestSolarTermFile.moc"
