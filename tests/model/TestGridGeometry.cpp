#include "model/GridGeometry.h"

#include <QTest>

using namespace tembrel;

class TestGridGeometry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Month heights (and so every month's position on the canvas) are built from
    // these; the figures are the ones the stored month rows were laid out with.
    void derivedValues_data() {
        QTest::addColumn<double>("actual");
        QTest::addColumn<double>("expected");
        QTest::newRow("gridWidth") << Constants::gridWidth << 294.0;
        QTest::newRow("contentPaddingH") << Constants::contentPaddingH << 13.0;
        QTest::newRow("faceSide") << Constants::faceSide << 38.0;
        QTest::newRow("rowBoxHeight") << Constants::rowBoxHeight << 44.0;
        QTest::newRow("rowHeight") << Constants::rowHeight << 46.0;
    }

    void derivedValues() {
        QFETCH(double, actual);
        QFETCH(double, expected);
        QCOMPARE(actual, expected);
    }
};

QTEST_GUILESS_MAIN(TestGridGeometry)
#include "TestGridGeometry.moc"
