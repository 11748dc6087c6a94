/*
 * Drives the header's small controls one by one, without the header around them: the month and
 * today keys, the pin button and the range read-out. The pin button is checked against the
 * application setting it follows and against the circle in which it answers the pointer. Settings
 * and motion preferences are shared by the whole process, so the tests reset them. Animated values
 * are polled until they arrive.
 */
#include "design/MotionPreferences.h"
#include "panel/views/MonthKey.h"
#include "panel/views/NavigationKeyGroup.h"
#include "panel/views/PinButton.h"
#include "panel/views/RangeReadout.h"
#include "panel/views/TodayKey.h"
#include "preferences/AppSettings.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

class TestHeaderKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One test leaves the setting pinned, and a pin button takes its starting state from it.
    void init() { AppSettings::shared().setIsPinned(false); }

    void keyGroup() {
        NavigationKeyGroup group;
        QCOMPARE(group.size(), QSize(94, 32));
        QCOMPARE(group.previousKey()->toolTip(), QStringLiteral("上一月"));
        QCOMPARE(group.previousKey()->direction(), -1);
        QCOMPARE(group.nextKey()->accessibleName(), QStringLiteral("下一月"));
        QCOMPARE(group.todayKey()->toolTip(), QStringLiteral("回到今天"));
        // The key is centred in the 94 by 32 group: 33 + 28 + 33 across and 2 + 28 + 2 down.
        QCOMPARE(group.todayKey()->geometry(), QRect(33, 2, 28, 28));
        QCOMPARE(group.previousKey()->focusPolicy(), Qt::NoFocus);
    }

    void todayDotDimsWhileScrollingBack() {
        TodayKey key;
        key.setScrollingToToday(true);
        QTRY_COMPARE(key.dotOpacity(), TodayKey::scrollingDotOpacity);
        key.setScrollingToToday(false);
        QTRY_COMPARE(key.dotOpacity(), 1.0);
    }

    void pinFollowsTheSetting() {
        PinButton pin;
        QCOMPARE(pin.toolTip(), QStringLiteral("置顶窗口"));
        QCOMPARE(pin.iconProgress(), 0.0);
        AppSettings::shared().setIsPinned(true);
        // The tooltip changes at once, while the icon is still on its way.
        QCOMPARE(pin.toolTip(), QStringLiteral("取消置顶"));
        QVERIFY(pin.iconProgress() < 1); // morphing over 0.35 s
        QTRY_COMPARE(pin.iconProgress(), 1.0);
        AppSettings::shared().setIsPinned(true); // an equal assignment starts nothing
        QCOMPARE(pin.iconProgress(), 1.0);

        // A pin created while pinned starts struck through; the hit area is the cap's circle.
        PinButton later;
        QCOMPARE(later.iconProgress(), 1.0);
        const QPoint centre = later.capRect().center().toPoint();
        QTest::mousePress(&later, Qt::LeftButton, {}, centre);
        QVERIFY(later.isDown());
        QVERIFY(later.isSinking());
        QTest::mouseRelease(&later, Qt::LeftButton, {}, centre);
        // Two points in from the corner of a 32-point square is about 19.8 from its centre, beyond
        // the circle's radius of 16.
        QTest::mousePress(&later, Qt::LeftButton, {}, later.capRect().topLeft().toPoint() + QPoint(2, 2));
        QVERIFY(!later.isDown());
    }

    // Hover, press and click answer to the same shape, the cap's circle: at the corner of its
    // square, outside the circle, the key neither lights up, nor sinks, nor acts.
    void pinAnswersOnlyInsideItsCircle_data() {
        // With a radius of 16, the offset of 14 straight down is inside, while 14 on both axes is
        // about 19.8 away and so outside, though still in the cap's square. The offset of 20
        // upwards leaves the square as well.
        QTest::addColumn<QPointF>("offset"); // from the cap's centre, in points
        QTest::addColumn<bool>("inside");
        QTest::newRow("centre") << QPointF(0, 0) << true;
        QTest::newRow("near the rim") << QPointF(0, 14) << true;
        QTest::newRow("square's corner") << QPointF(-14, -14) << false;
        QTest::newRow("square's other corner") << QPointF(14, 14) << false;
        QTest::newRow("shadow room") << QPointF(0, -20) << false;
    }
    void pinAnswersOnlyInsideItsCircle() {
        QFETCH(QPointF, offset);
        QFETCH(bool, inside);
        PinButton pin;
        QSignalSpy clicks(&pin, &QAbstractButton::clicked);
        const QPoint at = (pin.capRect().center() + offset).toPoint();
        // Each point must lie within the widget, so that a refusal comes from the circle and not
        // from the widget's edge.
        QVERIFY(pin.rect().contains(at));

        const QPointF local(at);
        QEnterEvent enter(local, local, QPointF(pin.mapToGlobal(at)));
        QCoreApplication::sendEvent(&pin, &enter);
        QCOMPARE(pin.isHovering(), inside);
        // Coming from the other kind of place, the hover follows the pointer.
        const QPoint elsewhere =
            inside ? pin.capRect().topLeft().toPoint() : pin.capRect().center().toPoint();
        QMouseEvent away(QEvent::MouseMove, elsewhere, pin.mapToGlobal(elsewhere), Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(&pin, &away);
        QCOMPARE(pin.isHovering(), !inside);
        QMouseEvent back(QEvent::MouseMove, at, pin.mapToGlobal(at), Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(&pin, &back);
        QCOMPARE(pin.isHovering(), inside);

        QTest::mousePress(&pin, Qt::LeftButton, {}, at);
        QCOMPARE(pin.isSinking(), inside);
        QCOMPARE(pin.isDown(), inside);
        QTest::mouseRelease(&pin, Qt::LeftButton, {}, at);
        QCOMPARE(clicks.count(), inside ? 1 : 0);
        QVERIFY(!pin.isSinking());
    }

    void pinMorphsAtOnceUnderReducedMotion() {
        MotionPreferences::setReaderForTesting([] { return AccessibilityOptions{.reduceMotion = true}; });
        // The new reader takes effect through the refresh. The pin is then read after a single
        // round of events, without polling, so an animation still running would fail the test.
        MotionPreferences::shared().refresh();
        PinButton pin;
        AppSettings::shared().setIsPinned(true);
        QCoreApplication::processEvents();
        QCOMPARE(pin.iconProgress(), 1.0);
        // Back to default options, or later tests would still run under reduced motion.
        MotionPreferences::setReaderForTesting([] { return AccessibilityOptions{}; });
        MotionPreferences::shared().refresh();
    }

    // Whether it is shown and what it says change at once; only the opacity takes time, so that
    // alone is polled. Zero days means hidden.
    void readout() {
        RangeReadout readout;
        QVERIFY(!readout.isShown());
        QCOMPARE(readout.text(), QString());
        readout.setDayCount(5);
        QCOMPARE(readout.text(), QStringLiteral("已选择 5 天"));
        QVERIFY(readout.isShown());
        QTRY_COMPARE(readout.opacity(), 1.0);
        readout.setDayCount(0);
        QVERIFY(!readout.isShown());
        QTRY_COMPARE(readout.opacity(), 0.0);
    }
};

QTEST_MAIN(TestHeaderKeys)
#include "TestHeaderKeys.moc"
