#include "model/SeriesCosine.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

using namespace tembrel;

namespace {

constexpr double tolerance = 4e-16;

QString mismatch(double x) {
    return QStringLiteral("x = %1: %2 against %3")
        .arg(x, 0, 'g', 17)
        .arg(seriesCosine(x), 0, 'g', 17)
        .arg(std::cos(x), 0, 'g', 17);
}

} // namespace

class TestSeriesCosine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exactAtTheObviousPoints() {
        QCOMPARE(seriesCosine(0), 1.0);
        QCOMPARE(seriesCosine(-0.0), 1.0);
        QVERIFY(std::isnan(seriesCosine(std::numeric_limits<double>::quiet_NaN())));
        QVERIFY(std::isnan(seriesCosine(std::numeric_limits<double>::infinity())));
    }

    void quadrantBoundariesAndSigns() {
        // Around every multiple of π/4 the reduction switches polynomial or sign.
        for (int k = -40; k <= 40; ++k) {
            for (double nudge : {-1e-9, 0.0, 1e-9}) {
                const double x = k * std::numbers::pi / 4 + nudge;
                QVERIFY2(std::fabs(seriesCosine(x) - std::cos(x)) < tolerance, qPrintable(mismatch(x)));
            }
        }
    }

    void agreesWithTheLibraryOverTheSeriesArguments() {
        // Phases plus frequency times millennia reach a few 1e5 for the dates of the tables;
        // past 1e6 the library takes over.
        std::mt19937_64 random(20250320);
        for (double range : {4.0, 4e3, 4e5, 9.9e5, 1e8}) {
            std::uniform_real_distribution<double> uniform(-range, range);
            for (int i = 0; i < 20000; ++i) {
                const double x = uniform(random);
                QVERIFY2(std::fabs(seriesCosine(x) - std::cos(x)) < tolerance, qPrintable(mismatch(x)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSeriesCosine)
#include "TestSeriesCosine.moc"
