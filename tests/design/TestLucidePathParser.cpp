/*
 * Feeds SVG path data to LucidePathParser::append and compares the resulting painter path with one
 * built by hand. Two tables drive most of it: one with data that must be drawn without any output,
 * one with data that must print a given message and keep a given part of the path. The remaining
 * tests use real icon data with arcs, where single points are checked with a tolerance because the
 * exact curve elements are not spelled out. Standard output is captured before parsing, so the
 * messages can be compared too.
 */
#include "StdoutCapture.h"
#include "design/LucidePathParser.h"

#include <QTest>
#include <cmath>

using namespace tembrel;

namespace {

// The elements of a path as text, so that a mismatch shows where the paths part.
QString pathText(const QPainterPath& path) {
    QStringList parts;
    // Tiny residues print as 0, which also avoids a "-0", and ten significant digits hide rounding
    // differences in the last bits.
    const auto number = [](double v) { return QString::number(std::abs(v) < 1e-12 ? 0.0 : v, 'g', 10); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = number(e.x) + u',' + number(e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            parts << QStringLiteral("M") + point;
            break;
        case QPainterPath::LineToElement:
            parts << QStringLiteral("L") + point;
            break;
        case QPainterPath::CurveToElement:
            parts << QStringLiteral("C") + point;
            break;
        case QPainterPath::CurveToDataElement:
            // Qt stores a cubic as one CurveTo element followed by two data elements, so there is
            // already a part to extend. The result reads "C1,0 2,1 3,3".
            parts.last() += u' ' + point;
            break;
        }
    }
    return parts.join(u' ');
}

// Shortest distance from a point to the outline, sampled finely along it.
double distanceToOutline(const QPainterPath& path, QPointF point) {
    // The smallest of 4001 samples can be slightly larger than the true distance, so callers need
    // a tolerance that allows for the sampling step.
    double best = 1e9;
    for (int i = 0; i <= 4000; ++i) {
        const QPointF d = path.pointAtPercent(i / 4000.0) - point;
        best = std::min(best, std::hypot(d.x(), d.y()));
    }
    return best;
}

QPainterPath parsed(const QString& d, double scale = 1, QPointF origin = {}) {
    QPainterPath path;
    LucidePathParser::append(d, path, scale, origin);
    return path;
}

} // namespace

class TestLucidePathParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsPathData_data();
    void drawsPathData();
    void reportsWhatItCannotDraw_data();
    void reportsWhatItCannotDraw();
    void moonArcsHaveRadiiNineAndSix();
    void brushPathClosesToSubpathStart();
    void smallExponentReadsExactly();
};

void TestLucidePathParser::drawsPathData_data() {
    QTest::addColumn<QString>("d");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<QPainterPath>("expected");

    // Builds an open polyline: a move to the first point, then lines to the others.
    const auto path = [](std::initializer_list<QPointF> points) {
        QPainterPath p;
        bool first = true;
        for (QPointF point : points) {
            if (first)
                p.moveTo(point);
            else
                p.lineTo(point);
            first = false;
        }
        return p;
    };

    // A minus sign separates numbers without a space. From (15, 18) the step -6,-6 leads to (9,
    // 12) and 6,-6 to (15, 6).
    QTest::newRow("chevron: relative move, implicit relative lines")
        << "m15 18-6-6 6-6" << 1.0 << QPointF() << path({{15, 18}, {9, 12}, {15, 6}});
    QTest::newRow("relative horizontal line")
        << "M21 12h-9" << 1.0 << QPointF() << path({{21, 12}, {12, 12}});
    // Absolute points are scaled and then shifted: 1 becomes 10 + 2 * 1 = 12 in x. The relative v3
    // is scaled but not shifted again, so y goes from 22 to 22 + 6 = 28.
    QTest::newRow("scale and origin apply to absolute and relative numbers")
        << "M1 1L2 1v3" << 2.0 << QPointF(10, 20) << path({{12, 22}, {14, 22}, {14, 28}});
    QTest::newRow("leading relative move is measured from the origin")
        << "m2 3" << 1.0 << QPointF(10, 20) << path({{12, 23}});
    QTest::newRow("implicit repetition after M draws lines")
        << "M1 1 2 2,3 3" << 1.0 << QPointF() << path({{1, 1}, {2, 2}, {3, 3}});
    QTest::newRow("second dot starts a new number")
        << "M.5.5L1-.5" << 1.0 << QPointF() << path({{0.5, 0.5}, {1, -0.5}});
    // The parser has to add the move to (1, 1) itself, since an empty QPainterPath would start its
    // line at (0, 0).
    QTest::newRow("drawing without a move starts at the origin")
        << "L3 4" << 1.0 << QPointF(1, 1) << path({{1, 1}, {4, 5}});
    // Compare the unknown letter X in the other table: that one is reported and skipped, while a
    // character such as # stops the parser silently and the L after it is lost.
    QTest::newRow("a character that is no command ends the data")
        << "M1 1L2 2#L3 3" << 1.0 << QPointF() << path({{1, 1}, {2, 2}});
    QTest::newRow("missing argument keeps what came before")
        << "M1 1L2" << 1.0 << QPointF() << path({{1, 1}});
    // A close takes no arguments, so there is nothing the trailing 1 could repeat.
    QTest::newRow("numbers after a close end the data") << "M0 0L1 0z1" << 1.0 << QPointF() << [] {
        QPainterPath p;
        p.moveTo(0, 0);
        p.lineTo(1, 0);
        p.closeSubpath();
        return p;
    }();
    // The relative line counts from (1, 1), where the subpath began, and not from (3, 1): it ends
    // at (1, 3).
    QTest::newRow("close returns to the subpath start for relative commands")
        << "M1 1l2 0zl0 2" << 1.0 << QPointF() << [] {
               QPainterPath p;
               p.moveTo(1, 1);
               p.lineTo(3, 1);
               p.closeSubpath();
               p.lineTo(1, 3);
               return p;
           }();
    // The control point (2, 1) mirrored at (3, 3) gives (4, 5) as the first control point of the
    // second curve.
    QTest::newRow("smooth cubic reflects the previous control point")
        << "M0 0C1 0 2 1 3 3S5 6 6 6" << 1.0 << QPointF() << [] {
               QPainterPath p;
               p.moveTo(0, 0);
               p.cubicTo(1, 0, 2, 1, 3, 3);
               p.cubicTo(4, 5, 5, 6, 6, 6);
               return p;
           }();
    // There is no earlier control point to mirror, so the first one coincides with the current
    // point (3, 3).
    QTest::newRow("smooth cubic after a line starts at the current point")
        << "M0 0L3 3S5 6 6 6" << 1.0 << QPointF() << [] {
               QPainterPath p;
               p.moveTo(0, 0);
               p.lineTo(3, 3);
               p.cubicTo(3, 3, 5, 6, 6, 6);
               return p;
           }();
    // The control point (1, 1) mirrored at (2, 0) gives (3, -1), and the relative end 2,0 leads to
    // (4, 0).
    QTest::newRow("smooth quadratic reflects the previous control point")
        << "M0 0Q1 1 2 0t2 0" << 1.0 << QPointF() << [] {
               QPainterPath p;
               p.moveTo(0, 0);
               p.quadTo(1, 1, 2, 0);
               p.quadTo(3, -1, 4, 0);
               return p;
           }();
}

void TestLucidePathParser::drawsPathData() {
    QFETCH(QString, d);
    QFETCH(double, scale);
    QFETCH(QPointF, origin);
    QFETCH(QPainterPath, expected);

    test::StdoutCapture out;
    QCOMPARE(pathText(parsed(d, scale, origin)), pathText(expected));
    // Rows whose data ends early must be silent as well.
    QCOMPARE(out.lines(), QStringList());
}

void TestLucidePathParser::reportsWhatItCannotDraw_data() {
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("line");

    // The line to (22, 22) after the arc is dropped too, unlike the commands after an unknown
    // letter. The message says that an elliptical arc is unsupported, gives its radii and quotes
    // the whole path data.
    QTest::newRow("elliptical arc keeps only what precedes it")
        << "M2 2L10 2A5 3 0 0 1 20 2L22 22"
        << "M2,2 L10,2"
        << "[LucidePathParser] 不支持的椭圆弧 rx=5.0 ry=3.0，已跳过该段（d=M2 2L10 2A5 3 0 0 1 20 2L22 22）";
    // Equal radii are not enough for an arc to be drawn; zero is refused with the same message.
    QTest::newRow("arc of radius zero is not drawn either")
        << "M2 2a0 0 0 0 1 4 0"
        << "M2,2"
        << "[LucidePathParser] 不支持的椭圆弧 rx=0.0 ry=0.0，已跳过该段（d=M2 2a0 0 0 0 1 4 0）";
    QTest::newRow("unknown command is skipped up to the next letter")
        << "M2 2X5 5L8 8"
        << "M2,2 L8,8"
        << "[LucidePathParser] 不支持的命令 'X'，已跳过该段（d=M2 2X5 5L8 8）";
    QTest::newRow("lone minus sign cuts the path")
        << "M1 2L-"
        << "M1,2"
        << "[LucidePathParser] 数字 \"-\" 解析失败，路径会在这里被截断";
    // The message quotes the text collected for the number, here including the exponent's sign.
    // The L has no complete point and adds no element.
    QTest::newRow("exponent without digits cuts the path")
        << "M1 2L3e-"
        << "M1,2"
        << "[LucidePathParser] 数字 \"3e-\" 解析失败，路径会在这里被截断";
}

void TestLucidePathParser::reportsWhatItCannotDraw() {
    QFETCH(QString, d);
    QFETCH(QString, expected);
    QFETCH(QString, line);

    test::StdoutCapture out;
    QCOMPARE(pathText(parsed(d)), expected);
    // Exactly one line is expected, so a repeated message fails as well.
    QCOMPARE(out.lines(), QStringList{line});
}

void TestLucidePathParser::moonArcsHaveRadiiNineAndSix() {
    test::StdoutCapture out;
    const QPainterPath moon = parsed("M20.985 12.486a9 9 0 1 1-9.473-9.472c.405-.022.617.46.402.803a6 6 0 0 "
                                     "0 8.268 8.268c.344-.215.825-.004.803.401");
    QCOMPARE(out.lines(), QStringList());

    // The large arc is three quarters of the circle of radius 9 around the canvas centre, so
    // the crescent fills the 18-unit square around it.
    const QRectF bounds = moon.boundingRect();
    // The circle around (12, 12) reaches 12 - 9 = 3 on the left and 12 + 9 = 21 at the bottom. The
    // other two sides are not checked.
    QVERIFY2(std::abs(bounds.left() - 3) < 0.05 && std::abs(bounds.bottom() - 21) < 0.05,
             qPrintable(QStringLiteral("bounds %1,%2 %3x%4")
                            .arg(bounds.x())
                            .arg(bounds.y())
                            .arg(bounds.width())
                            .arg(bounds.height())));
    // The point of the large circle at 45 degrees towards the lower left, about (5.636, 18.364).
    QVERIFY(distanceToOutline(moon, {12 - 9 / std::sqrt(2.0), 12 + 9 / std::sqrt(2.0)}) < 0.01);
    // The small arc of radius 6 bulges towards the lower left, its middle 6 from (17, 7).
    QVERIFY(distanceToOutline(moon, {12.7593, 11.2397}) < 0.01);
    // The last relative curve ends where the path started.
    QVERIFY(std::hypot(moon.currentPosition().x() - 20.985, moon.currentPosition().y() - 12.486) < 1e-9);
}

void TestLucidePathParser::brushPathClosesToSubpathStart() {
    test::StdoutCapture out;
    const QPainterPath brush =
        parsed("M6.5 21A3.5 3.5 0 1 0 3 17.5a2.62 2.62 0 0 1-.708 1.792A1 1 0 0 0 3 21z");
    QCOMPARE(out.lines(), QStringList());
    // The z adds a straight line from (3, 21) back to the start at (6.5, 21), which is the path's
    // last element.
    const QPainterPath::Element last = brush.elementAt(brush.elementCount() - 1);
    QVERIFY(last.isLineTo());
    QCOMPARE(QPointF(last), QPointF(6.5, 21));
    // Before the close the last arc ended at (3, 21).
    const QPainterPath::Element beforeClose = brush.elementAt(brush.elementCount() - 2);
    // An arc is turned into curves, so its end is compared with a tolerance.
    QVERIFY(std::hypot(beforeClose.x - 3, beforeClose.y - 21) < 1e-9);
}

void TestLucidePathParser::smallExponentReadsExactly() {
    // The minus belongs to the exponent here, whereas elsewhere it starts a new number; the data
    // must give the single point (0.00001, 0).
    const QPainterPath path = parsed("M1e-5 0");
    QCOMPARE(path.elementAt(0).x, 0.00001);
    QCOMPARE(path.elementAt(0).y, 0.0);
}

QTEST_GUILESS_MAIN(TestLucidePathParser)
#include "TestLucidePathParser.moc"
