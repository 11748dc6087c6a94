/*
 * Checks what a screen reader gets from the hero card: a button named after the texts shown, whose
 * one action, press, gives off the clicked signal. The interface is fetched once and must keep up
 * with content set later.
 */
#include "panel/views/HeroView.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

class TestHeroAccessible : public QObject {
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
        // Date, subtitle, year and animal join with spaces, while the subtitle's own two items
        // keep the dot between them.
        QCOMPARE(iface->text(QAccessible::Name),
                 QStringLiteral("2025-03-20 周四 二月廿一 · 春分 乙巳年 属蛇"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("打开系统日历"));

        QSignalSpy clicked(&hero, &HeroView::clicked);
        QAccessibleActionInterface* actions = iface->actionInterface();
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(TestHeroAccessible)
#include "TestHeroAccessible.moc"
