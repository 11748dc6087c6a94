/*
 * Checks the panel's geometry as plain functions from sizes and rectangles to positions, with no
 * window created. Placement and size run as tables, a _data slot filling the rows that the slot of
 * the same name fetches by column name; the close plan and the pill's hit region are checked
 * directly. The expected numbers are written out from the visible frame's edges, so a changed
 * margin or width in the constants shows up here as a failed row.
 */
#include "design/Constants.h"
#include "panel/PanelClosePlan.h"
#include "panel/PanelPlacement.h"
#include "panel/views/DragPillCursor.h"
#include "panel/views/DragPillHitRegion.h"

#include <QTest>

using namespace tembrel;

// QTest keeps the table's values by metatype, so a type used in addColumn or QFETCH that Qt does
// not know has to be declared here, outside any namespace.
Q_DECLARE_METATYPE(std::optional<QRectF>)
Q_DECLARE_METATYPE(std::optional<qreal>)
Q_DECLARE_METATYPE(tembrel::PanelEdge)

// The pure geometry of the panel: where the window goes, how high it may be, where its
// drag pill takes the pointer and which cursor that asks for.
class TestPanelPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The x wanted is the anchor's left edge less 160, held between the frame's left edge plus 40
    // and its right edge less 360. An icon at 1200 gives 1040; one at 1430 would give 1270 and is
    // held at 1440 - 360 = 1080; one at 30 would give -130 and is held at 40.
    void placement_data() {
        QTest::addColumn<QRectF>("visibleFrame");
        QTest::addColumn<std::optional<QRectF>>("anchor");
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<PanelEdge>("edge");
        const QRectF wide(0, 25, 1440, 875); // under a 25-point top bar
        const qreal height = Constants::panelWindowHeight;
        QTest::newRow("under an icon at x 1200: centred on its left edge")
            << wide << std::optional(QRectF(1200, 0, 24, 22)) << QPointF(1040, 25) << PanelEdge::top;
        QTest::newRow("no anchor: the preferred x exceeds the clamp")
            << wide << std::optional<QRectF>() << QPointF(1440 - 360, 25) << PanelEdge::top;
        QTest::newRow("icon near the right edge: clamped to the card's width")
            << wide << std::optional(QRectF(1430, 2, 10, 10)) << QPointF(1080, 25) << PanelEdge::top;
        QTest::newRow("icon near the left edge: kept 40 from it")
            << wide << std::optional(QRectF(30, 2, 10, 10)) << QPointF(40, 25) << PanelEdge::top;
        // The limits move with the screen: 2800 - 160 = 2640 lies between 1480 and 3000, so it
        // stays. An anchor without a size works too, since only its left edge counts for x.
        QTest::newRow("a clicked point on a screen to the right")
            << QRectF(1440, 0, 1920, 1080) << std::optional(QRectF(2800, 5, 0, 0)) << QPointF(2640, 0)
            << PanelEdge::top;
        // The icon's top, 870, lies below the usable bottom, 860, which selects the bottom edge.
        // The window reaches shadowMargin past that bottom, so that the card and not its shadow
        // meets it.
        QTest::newRow("tray at the bottom: the card stands on the usable area's bottom")
            << QRectF(0, 0, 1440, 860) << std::optional(QRectF(1200, 870, 24, 24))
            << QPointF(1040, 860 - (height - Constants::shadowMargin)) << PanelEdge::bottom;
    }
    void placement() {
        QFETCH(QRectF, visibleFrame);
        QFETCH(std::optional<QRectF>, anchor);
        QFETCH(QPointF, origin);
        QFETCH(PanelEdge, edge);
        const PanelPlacement placement =
            PanelPlacement::place(visibleFrame, Constants::panelWindowSize, anchor);
        QCOMPARE(placement.origin, origin);
        QCOMPARE(placement.edge, edge);
    }

    void panelSize_data() {
        QTest::addColumn<std::optional<qreal>>("visibleHeight");
        QTest::addColumn<qreal>("height");
        // The window stays 32 below the visible height: 500 - 32 = 468.
        QTest::newRow("a 500-high screen limits the window to 468")
            << std::optional<qreal>(500) << qreal(468);
        QTest::newRow("a tall screen keeps the designed height")
            << std::optional<qreal>(1000) << qreal(Constants::panelWindowHeight);
        QTest::newRow("no screen: the designed height")
            << std::optional<qreal>() << qreal(Constants::panelWindowHeight);
    }
    void panelSize() {
        QFETCH(std::optional<qreal>, visibleHeight);
        QFETCH(qreal, height);
        QCOMPARE(PanelPlacement::panelSize(visibleHeight), QSizeF(Constants::panelWindowWidth, height));
    }

    void closePlan() {
        QCOMPARE(PanelClosePlan::plan(true), PanelClosePlan::unpinAfterExit);
        QCOMPARE(PanelClosePlan::plan(false), PanelClosePlan::unpinNow);
    }

    void hitRegion() {
        // The pill's area is 96 by 24, centred: (400 - 96) / 2 = 152. Hosting coordinates count
        // down from the top, window coordinates up from the bottom, so a top inset of 8 becomes
        // 600 - 8 - 24 = 568.
        QCOMPARE(DragPillHitRegion::rectInHostingSize(QSizeF(400, 600)), QRectF(152, 8, 96, 24));
        QCOMPARE(DragPillHitRegion::rectInWindowSize(QSizeF(400, 600)), QRectF(152, 568, 96, 24));
        const QSizeF window(400, 600);
        // The near edges belong to the region and the far ones do not: x runs from 152 up to but
        // not including 248, y from 568 up to but not including 592.
        QVERIFY(DragPillHitRegion::contains(QPointF(200, 580), window));
        QVERIFY(DragPillHitRegion::contains(QPointF(152, 568), window));
        QVERIFY(!DragPillHitRegion::contains(QPointF(248, 580), window)); // the far edges are outside
        QVERIFY(!DragPillHitRegion::contains(QPointF(200, 592), window));
        QVERIFY(!DragPillHitRegion::contains(QPointF(200, 20), window)); // the top-down place is not it
    }

    void cursorState_data() {
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("shape");
        // A held button decides alone: the hand stays closed even when the pointer has left the
        // pill, and hovering counts only while nothing is pressed.
        QTest::newRow("held off the pill")
            << false << true << int(DragPillCursor::closedHand) << int(Qt::ClosedHandCursor);
        QTest::newRow("held on the pill")
            << true << true << int(DragPillCursor::closedHand) << int(Qt::ClosedHandCursor);
        QTest::newRow("over the pill")
            << true << false << int(DragPillCursor::openHand) << int(Qt::OpenHandCursor);
        QTest::newRow("elsewhere") << false << false << int(DragPillCursor::none) << int(Qt::ArrowCursor);
    }
    void cursorState() {
        QFETCH(bool, over);
        QFETCH(bool, pressed);
        QFETCH(int, state);
        QFETCH(int, shape);
        const DragPillCursor cursor = DragPillCursor::state(over, pressed);
        // Compared as plain ints, so that the cursor type needs no metatype declaration of its
        // own.
        QCOMPARE(int(DragPillCursor::Value(cursor)), state);
        QCOMPARE(int(cursor.shape()), shape);
    }
};

// Runs without a GUI application, so nothing tested here may create a window or a widget.
QTEST_GUILESS_MAIN(TestPanelPlacement)
#include "TestPanelPlacement.moc"
