#include "StdoutCapture.h"
#include "design/ContinuousCorners.h"
#include "design/LucideImage.h"
#include "design/LucideShape.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTransform>
#include <cmath>

using namespace tembrel;

namespace {

double largestGap(const QPainterPath& a, const QPainterPath& b) {
    if (a.elementCount() != b.elementCount())
        return 1e9;
    double gap = 0;
    for (int i = 0; i < a.elementCount(); ++i) {
        if (a.elementAt(i).type != b.elementAt(i).type)
            return 1e9;
        gap = std::max(gap,
                       std::hypot(a.elementAt(i).x - b.elementAt(i).x, a.elementAt(i).y - b.elementAt(i).y));
    }
    return gap;
}

QImage render(const LucideImage& image, int side) {
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    image.paint(painter, QRectF(0, 0, side, side));
    return canvas;
}

// Sum of coverage down one pixel column between two rows: the width of a horizontal stroke.
double columnCoverage(const QImage& image, int x, int fromY, int toY) {
    double sum = 0;
    for (int y = fromY; y <= toY; ++y)
        sum += qAlpha(image.pixel(x, y)) / 255.0;
    return sum;
}

} // namespace

class TestLucideGlyph : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyGlyphParsesAndScalesWithItsRectangle();
    void heightOfTheRectangleIsNotUsed();
    void chevronStrokeCoversTipAndEnds();
    void strokeWidthFollowsSize_data();
    void strokeWidthFollowsSize();
    void continuousCornerEasesIntoTheEdges();
    void capsuleKeepsRoundEnds();
};

void TestLucideGlyph::everyGlyphParsesAndScalesWithItsRectangle() {
    test::StdoutCapture out;
    for (LucideGlyph glyph : LucideGlyph::all) {
        const QPainterPath full = LucideShape(glyph).path(QRectF(0, 0, 24, 24));
        const QPainterPath half = LucideShape(glyph).path(QRectF(0, 0, 12, 12));
        QVERIFY(!full.isEmpty());
        QVERIFY2(largestGap(half, QTransform::fromScale(0.5, 0.5).map(full)) < 1e-9,
                 qPrintable(QString::number(int(glyph.name()))));
        const QRectF bounds = full.boundingRect();
        QVERIFY(bounds.left() >= 1.9 && bounds.top() >= 1.9 && bounds.right() <= 22.1 &&
                bounds.bottom() <= 22.1);
    }
    QCOMPARE(out.lines(), QStringList()); // the icon data needs no unsupported command
}

void TestLucideGlyph::heightOfTheRectangleIsNotUsed() {
    const QPainterPath square = LucideShape(LucideGlyph::calendar).path(QRectF(0, 0, 24, 24));
    const QPainterPath tall = LucideShape(LucideGlyph::calendar).path(QRectF(10, 20, 24, 100));
    QVERIFY(largestGap(tall, QTransform::fromTranslate(10, 20).map(square)) < 1e-9);
}

void TestLucideGlyph::chevronStrokeCoversTipAndEnds() {
    const QImage image = render(LucideImage(LucideGlyph::chevronLeft, 24, Qt::black), 24);
    const auto coverage = [&](double x, double y) { return qAlpha(image.pixel(int(x), int(y))); };
    // Pixels whose centres lie on the tip and near the two ends are inked.
    QVERIFY(coverage(9, 12) > 100 && coverage(8.5, 11.5) > 100);
    QVERIFY(coverage(14.5, 5.5) > 100 && coverage(14.5, 17.5) > 100);
    // Nothing right of the ends, nothing at the centre of the opening.
    QCOMPARE(coverage(19, 12), 0);
    QCOMPARE(coverage(14, 12), 0);
    QCOMPARE(coverage(9, 20), 0);
}

void TestLucideGlyph::strokeWidthFollowsSize_data() {
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("strokeWidth");
    QTest::addColumn<double>("expected");
    QTest::newRow("24 points, default stroke") << 24.0 << 2.0 << 2.0;
    QTest::newRow("18 points, default stroke") << 18.0 << 2.0 << 1.5;
    QTest::newRow("48 points, stroke 1.5") << 48.0 << 1.5 << 3.0;
}

void TestLucideGlyph::strokeWidthFollowsSize() {
    QFETCH(double, size);
    QFETCH(double, strokeWidth);
    QFETCH(double, expected);
    // "M21 12h-9" of the sliders is a horizontal line from x 12 to 21 at y 12 of the canvas.
    const int side = int(size);
    const QImage image =
        render(LucideImage(LucideGlyph::slidersHorizontal, size, Qt::black, strokeWidth), side);
    const int x = int(16.5 * size / 24);
    const int y = int(12 * size / 24);
    const int reach = int(3 * size / 24); // clear of the round caps of the neighbouring sliders
    QVERIFY(std::abs(columnCoverage(image, x, y - reach, y + reach) - expected) < 0.1);
}

void TestLucideGlyph::continuousCornerEasesIntoTheEdges() {
    const QRectF rect(0, 0, 100, 60);
    const QPainterPath continuous = continuousRoundedRect(rect, 10);
    QCOMPARE(continuous.boundingRect(), rect);
    // A circular corner leaves the top edge 10 from the corner; the continuous one already
    // bends before that but passes the diagonal at the same place.
    QVERIFY(!continuous.contains(QPointF(10, 0.04)));
    QVERIFY(continuous.contains(QPointF(20, 0.05)));
    const double diagonal = 10 - 10 / std::sqrt(2.0);
    QVERIFY(continuous.contains(QPointF(diagonal + 0.05, diagonal + 0.05)));
    QVERIFY(!continuous.contains(QPointF(diagonal - 0.05, diagonal - 0.05)));
    // The outline has no kinks: along the whole path the direction never jumps.
    double previousAngle = continuous.angleAtPercent(0);
    for (int i = 1; i < 2000; ++i) {
        const double angle = continuous.angleAtPercent(i / 2000.0);
        const double jump = std::remainder(angle - previousAngle, 360.0);
        QVERIFY2(std::abs(jump) < 3, qPrintable(QString::number(i)));
        previousAngle = angle;
    }
}

void TestLucideGlyph::capsuleKeepsRoundEnds() {
    // With no straight edge to ease into the corners become the plain half circles.
    const QPainterPath capsule = continuousRoundedRect(QRectF(0, 0, 20, 20), 10);
    for (int i = 0; i < 100; ++i) {
        const QPointF p = capsule.pointAtPercent(i / 100.0);
        QVERIFY(std::abs(std::hypot(p.x() - 10, p.y() - 10) - 10) < 0.01);
    }
    // An oversized radius is reduced to half the shorter side.
    QCOMPARE(continuousRoundedRect(QRectF(0, 0, 96, 5), 40).boundingRect(), QRectF(0, 0, 96, 5));
}

QTEST_MAIN(TestLucideGlyph)
#include "TestLucideGlyph.moc"
