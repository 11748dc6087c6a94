#include "panel/views/HeroView.h"
#include "panel/views/RangeReadout.h"

#include <QAccessible>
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
        QAccessibleActionInterface* actions = iface->actionInterface();
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicked.count(), 1);
    }

    void theRangeReadOutSaysTheCountOnlyWithARange() {
        RangeReadout readout;
        readout.show();
        QVERIFY(QTest::qWaitForWindowExposed(&readout));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&readout);
        QCOMPARE(iface->role(), QAccessible::StaticText);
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
