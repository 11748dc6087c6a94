/*
 * Drives the shared main menu and the shared settings presenter through real windows: a window is
 * shown and made active, a key is sent or the close action called, then visibility is checked.
 * Both objects live for the whole process, so the menu is installed once before the first test and
 * later tests meet whatever state earlier ones left. The close rule is also checked by itself, as
 * a plain function of two window pointers.
 */
#include "settings/SettingsWindowPresenter.h"
#include "shell/AppMainMenu.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

using namespace tembrel;

namespace {

// A failed QVERIFY returns from this helper only: the test is marked as failed, but its caller
// goes on.
void activate(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

// The main menu: installed once; on a desktop without an application menu bar its keys are
// shortcuts of every window, and Ctrl+W closes the settings window only.
class TestAppMainMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppMainMenu::shared().install(); }

    void installingTwiceKeepsTheMenu() {
        AppMainMenu& menu = AppMainMenu::shared();
        QMenuBar* installed = menu.mainMenu();
        QVERIFY(installed);
        const QList<QAction*> tops = installed->actions();
        QCOMPARE(tops.size(), 2);
        QCOMPARE(tops[0]->text(), QStringLiteral("tembrel"));
        QCOMPARE(tops[1]->text(), QStringLiteral("窗口"));
        QStringList items;
        for (QAction* top : tops) {
            for (QAction* item : top->menu()->actions())
                items << (item->isSeparator() ? QStringLiteral("-")
                                              : item->text() + ' ' + item->shortcut().toString());
        }
        // Both menus are flattened into one list, so this fixes the order within and across them:
        // three entries from the first, one from the second.
        QCOMPARE(items, QStringList({"偏好设置 Ctrl+,", "-", "退出 tembrel Ctrl+Q", "关闭窗口 Ctrl+W"}));

        menu.install();
        QCOMPARE(menu.mainMenu(), installed);
        // Compares action pointers, so a menu rebuilt with the same texts would fail here.
        QCOMPARE(installed->actions(), tops);
        QCOMPARE(tops[0]->menu()->actions().size(), 3);

        // A window shown after both installs is given each key once.
        QWidget window;
        activate(window);
        QCOMPARE(window.actions().size(), 3);
    }

    void closeRule_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("settings");
        QTest::addColumn<bool>("closes");
        // 0: none, 1: the settings window, 2: another window
        QTest::newRow("settings window key") << 1 << 1 << true;
        QTest::newRow("panel key") << 2 << 1 << false;
        QTest::newRow("no key window") << 0 << 1 << false;
        QTest::newRow("settings never opened") << 2 << 0 << false;
        // Both pointers are null and therefore equal, yet nothing may close: the rule needs more
        // than key == settings.
        QTest::newRow("neither") << 0 << 0 << false;
    }

    void closeRule() {
        QFETCH(int, key);
        QFETCH(int, settings);
        QFETCH(bool, closes);
        QWidget settingsWindow;
        QWidget other;
        const auto pick = [&](int which) -> QWidget* {
            return which == 1 ? &settingsWindow : which == 2 ? &other : nullptr;
        };
        QCOMPARE(AppMainMenu::shouldCloseOnCommandW(pick(key), pick(settings)), closes);
    }

    void commandWClosesOnlyTheSettingsWindow() {
        SettingsWindowPresenter& presenter = SettingsWindowPresenter::shared();
        QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        activate(panel);
        // The panel is tried by both routes, the key itself and then the direct call.
        QTest::keyClick(&panel, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(panel.isVisible());
        AppMainMenu::shared().closeKeyWindow();
        QVERIFY(panel.isVisible());

        presenter.present();
        QWidget* settings = presenter.settingsWindow();
        QVERIFY(settings);
        activate(*settings);
        AppMainMenu::shared().closeKeyWindow();
        QTRY_VERIFY(!settings->isVisible());

        // The settings window keeps its own Ctrl+W; ours does not make the key ambiguous.
        presenter.present();
        // The pointer from the first opening is used again, so the presenter must keep the window
        // object alive after it is closed.
        activate(*settings);
        QTest::keyClick(settings, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!settings->isVisible());
        QVERIFY(panel.isVisible());
    }

    void keysWorkFromAnyWindow() {
        QWidget window;
        activate(window);
        QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
        // Read once, right after the key: the window must exist by now, and only its becoming
        // visible is waited for.
        QWidget* settings = SettingsWindowPresenter::shared().settingsWindow();
        QTRY_VERIFY(settings && settings->isVisible());

        // Ctrl+Q from the settings window ends a running event loop.
        activate(*settings);
        // Queued so that the key arrives once exec() is running; a quit before that would not end
        // the loop.
        QTimer::singleShot(0, settings,
                           [settings] { QTest::keyClick(settings, Qt::Key_Q, Qt::ControlModifier); });
        // If the key does nothing, the loop ends after five seconds with 1, and the comparison
        // fails instead of hanging.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

QTEST_MAIN(TestAppMainMenu)
#include "TestAppMainMenu.moc"
