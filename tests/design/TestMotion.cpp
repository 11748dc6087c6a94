#include "design/Motion.h"
#include "design/MotionPreferences.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <functional>

using namespace tembrel;

Q_DECLARE_METATYPE(Animation)

namespace {

AccessibilityOptions desktop; // what the desktop says in these tests

// The order matters: refresh() calls the installed reader, so `desktop` must hold the new values
// first.
void setDesktop(bool reduceMotion, bool reduceTransparency = false) {
    desktop = {reduceMotion, reduceTransparency};
    MotionPreferences::shared().refresh();
}

} // namespace

class TestMotion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void namedAnimations_data();
    void namedAnimations();
    void springConstants();
    void refreshAnnouncesBothFlagsEveryTime();
    void activationRereadsTheDesktop();
};

void TestMotion::initTestCase() {
    MotionPreferences::setReaderForTesting([] { return desktop; });
}

void TestMotion::namedAnimations_data() {
    // Holding the functions rather than their results lets namedAnimations() call the same one
    // before and after the setting changes.
    QTest::addColumn<std::function<Animation()>>("named");
    QTest::addColumn<Animation>("full");
    QTest::addColumn<Animation>("reduced");

    QTest::newRow("standard") << std::function(Motion::standard) << Animation::spring(0.26)
                              << Animation::easeOut(0.18);
    QTest::newRow("hover") << std::function(Motion::hover) << Animation::spring(0.16)
                           << Animation::easeOut(0.12);
    QTest::newRow("tapPress") << std::function(Motion::tapPress) << Animation::easeOut(0.1)
                              << Animation::easeOut(0.1);
    QTest::newRow("tapRelease") << std::function(Motion::tapRelease) << Animation::spring(0.26)
                                << Animation::easeOut(0.18);
    QTest::newRow("pulse") << std::function(Motion::pulse) << Animation::spring(0.4)
                           << Animation::easeOut(0.28);
    QTest::newRow("pinTransition") << std::function(Motion::pinTransition) << Animation::spring(0.3)
                                   << Animation::easeOut(0.18);
    QTest::newRow("pinMorph") << std::function(Motion::pinMorph) << Animation::linear(0.35)
                              << Animation::easeOut(0);
}

void TestMotion::namedAnimations() {
    QFETCH(std::function<Animation()>, named);
    QFETCH(Animation, full);
    QFETCH(Animation, reduced);

    setDesktop(false);
    QCOMPARE(named(), full);
    setDesktop(true);
    QCOMPARE(named(), reduced); // read afresh: no restart needed
    setDesktop(false);
    QCOMPARE(named(), full);
}

void TestMotion::springConstants() {
    // The panel's transition spring: response 0.34 s, critically damped, unit mass.
    QCOMPARE(qRound(Motion::stiffness(0.34) * 1000), 341509);
    // Damping is 4π × ratio / response: 4π / 0.34 = 36.960. Stiffness is (2π / 0.34)² = 341.509.
    // Scaling by 1000 before rounding compares three decimals.
    QCOMPARE(qRound(Motion::damping(1, 0.34) * 1000), 36960);
    QCOMPARE(Motion::damping(0.5, 0.34), Motion::damping(1, 0.34) / 2);
    // This needs full motion, which the test before restores on its way out.
    QVERIFY(Motion::pinMorph().isImmediate() == false);
    setDesktop(true);
    QVERIFY(Motion::pinMorph().isImmediate());
    setDesktop(false);
}

void TestMotion::refreshAnnouncesBothFlagsEveryTime() {
    // Set before the spies exist, so the signals of this refresh are not counted below.
    setDesktop(false, true);
    QSignalSpy motion(&MotionPreferences::shared(), &MotionPreferences::reduceMotionChanged);
    QSignalSpy transparency(&MotionPreferences::shared(), &MotionPreferences::reduceTransparencyChanged);
    MotionPreferences::shared().refresh(); // nothing changed
    QCOMPARE(motion.count(), 1);
    QCOMPARE(transparency.count(), 1);
    QCOMPARE(transparency.first().first().toBool(), true);
    QVERIFY(MotionPreferences::shared().reduceTransparency());
    setDesktop(false);
}

void TestMotion::activationRereadsTheDesktop() {
    setDesktop(false);
    desktop.reduceMotion = true; // the user flips the setting; nothing reads it yet
    // Still the old value, which shows that the getter answers from the last refresh and does not
    // call the reader.
    QVERIFY(!MotionPreferences::shared().reduceMotion());

    QWindow window;
    window.show();
    window.requestActivate();
    // Activation arrives through the event loop, so both checks poll instead of comparing once.
    QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    QTRY_VERIFY(MotionPreferences::shared().reduceMotion());
    QCOMPARE(Motion::standard(), Animation::easeOut(0.18));
    setDesktop(false);
}

QTEST_MAIN(TestMotion)
#include "TestMotion.moc"
