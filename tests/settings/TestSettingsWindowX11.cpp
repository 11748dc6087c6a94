// The settings window on a real X server (a private Xvfb, no window manager), driven by
// real input through the XTEST extension (xdotool), so that the frameless title area, the
// fallback drag and the window shortcut are exercised the way a user meets them.
#include "VirtualDisplayTest.h"
#include "design/LatinFont.h"
#include "settings/SettingsTab.h"
#include "settings/SettingsTabBar.h"
#include "settings/SettingsTabButton.h"
#include "settings/SettingsView.h"
#include "settings/SettingsWindow.h"
#include "settings/SettingsWindowPresenter.h"

#include <QTest>

using namespace tembrel;
using tembrel::test::mouseMoveTo;
using tembrel::test::xdotool;

namespace {

SettingsWindow* presentedWindow() {
    SettingsWindowPresenter::shared().present();
    auto* window = qobject_cast<SettingsWindow*>(SettingsWindowPresenter::shared().settingsWindow());
    return window != nullptr && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

} // namespace

class TestSettingsWindowX11 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

    void clickingATabSwitchesPaneAndTitle() {
        SettingsWindow* window = presentedWindow();
        QVERIFY(window);
        SettingsTabButton* about = window->view()->tabBar()->buttons()[2];
        QVERIFY(xdotool(mouseMoveTo(about->mapToGlobal(about->rect().center()))
                        << QStringLiteral("click") << QStringLiteral("1")));
        QTRY_COMPARE(SettingsTabState::shared().selection(), SettingsTab(SettingsTab::about));
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("关于"));
        QVERIFY(window->view()->pane(SettingsTab::about)->isVisible());
    }

    void draggingTheTitleAreaMovesTheWindow() {
        SettingsWindow* window = presentedWindow();
        const QPoint before = window->pos();
        const QPoint grip =
            window->mapToGlobal(QPoint(60, 14)); // the title area, clear of the title and the close control
        QVERIFY(xdotool(mouseMoveTo(grip) << QStringLiteral("mousedown") << QStringLiteral("1")
                                          << QStringLiteral("mousemove") << QString::number(grip.x() + 30)
                                          << QString::number(grip.y() + 20) << QStringLiteral("mousemove")
                                          << QString::number(grip.x() + 50) << QString::number(grip.y() + 30)
                                          << QStringLiteral("mouseup") << QStringLiteral("1")));
        QTRY_COMPARE(window->pos(), before + QPoint(50, 30));
    }

    void ctrlWHidesTheWindowAndPresentBringsItBackOnGeneral() {
        SettingsWindow* window = presentedWindow();
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QString::number(window->winId())}));
        QTRY_VERIFY(window->isActiveWindow());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+w")}));
        QTRY_VERIFY(!window->isVisible());
        SettingsTabState::shared().setSelection(SettingsTab::appearance);
        QCOMPARE(presentedWindow(), window);
        QCOMPARE(SettingsTabState::shared().selection(), SettingsTab(SettingsTab::general));
    }
};

int main(int argc, char** argv) {
    return test::runOnVirtualDisplay<TestSettingsWindowX11>(argc, argv, "the settings window");
}

#include "TestSettingsWindowX11.moc"
