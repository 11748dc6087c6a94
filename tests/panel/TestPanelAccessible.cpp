/*
 * Checks what the hero and the range read-out tell assistive technology, and that it keeps step
 * with what they show. A test builds its widget on the stack, changes it through its setters and
 * reads role, name and state back through one QAccessible interface, fetched once and expected to
 * follow later changes. The notice test also compares grabbed pictures, so that the spoken and the
 * drawn text must change and return together.
 */
#include "panel/views/HeroView.h"
#include "panel/views/RangeReadout.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

class TestPanelAccessible : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theHeroIsAButtonThatOpensTheCalendar() {
        HeroView hero;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&hero);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QString()); // nothing shown yet

        hero.setContent(QStringLiteral("2025-03-20 周四"),
                        {QStringLiteral("二月廿一"), QStringLiteral("春分")}, QStringLiteral("乙巳年"),
                        QStringLiteral("属蛇"));
        QCOMPARE(iface->text(QAccessible::Name),
                 QStringLiteral("2025-03-20 周四 二月廿一 · 春分 乙巳年 属蛇"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("打开系统日历"));

        QSignalSpy clicked(&hero, &HeroView::clicked);
        // The press comes through the action interface without a mouse event, and still has to end
        // in exactly one clicked signal.
        QAccessibleActionInterface* actions = iface->actionInterface();
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicked.count(), 1);
    }

    // A notice takes the subtitle's place for a while, for the eye and the ear alike, and goes.
    void theHeroSaysItsNoticeForAWhile() {
        HeroView hero;
        // No layout sizes this hero and it is not shown yet, so it gets its size by hand before it
        // is grabbed.
        hero.resize(hero.sizeHint());
        hero.setContent(QStringLiteral("2025-03-20 周四"), {QStringLiteral("二月廿一")},
                        QStringLiteral("乙巳年"), QStringLiteral("属蛇"));
        hero.setAnniversaryLines({QStringLiteral("妈妈生日")});
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&hero);
        const QString usual = iface->text(QAccessible::Name);
        const QImage before = hero.grab().toImage();

        // Started before the notice appears, so the measured time cannot come out shorter than the
        // notice really stood.
        QElapsedTimer shown;
        shown.start();
        hero.showNotice(QStringLiteral("没有找到日历应用"));
        QCOMPARE(iface->text(QAccessible::Name),
                 QStringLiteral("2025-03-20 周四 没有找到日历应用 乙巳年 属蛇"));
        const QImage notice = hero.grab().toImage();
        QVERIFY(notice != before);
        QTRY_COMPARE_WITH_TIMEOUT(hero.notice(), QString(), HeroView::noticeDurationMs + 2000);
        // A coarse timer, as Qt's are by default, may end it up to 5 % early.
        QVERIFY(shown.elapsed() >= HeroView::noticeDurationMs * 9 / 10);
        QCOMPARE(iface->text(QAccessible::Name), usual);
        QCOMPARE(hero.grab().toImage(), before);

        // Hiding ends it at once: it belongs to the opening that caused it.
        hero.show();
        // The hero has to be visible first, or hide() would change nothing and send no hide event.
        hero.showNotice(QStringLiteral("没有找到日历应用"));
        hero.hide();
        QCOMPARE(hero.notice(), QString());
    }

    void theRangeReadOutSaysTheCountOnlyWithARange() {
        RangeReadout readout;
        readout.show();
        QVERIFY(QTest::qWaitForWindowExposed(&readout));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&readout);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        // The widget itself is on screen here, so this state comes from the missing count and not
        // from a hidden window.
        QVERIFY(iface->state().invisible);

        readout.setDayCount(5);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("已选择 5 天"));
        QVERIFY(!iface->state().invisible);
        readout.setDayCount(0);
        QCOMPARE(iface->text(QAccessible::Name), QString());
        QVERIFY(iface->state().invisible);
    }
};

QTEST_MAIN(TestPanelAccessible)
#include "TestPanelAccessible.moc"
