/*
 * Launches the application delegate and watches whether the shared panel opens unasked, how soon,
 * and what becomes of the launched-before key. Settings and key are put in place first, then the
 * delegate is made and told that launching has finished, and the event loop runs until the panel
 * shows or a wait ends. Panel, settings and key outlast a test, so cleanup closes the panel and
 * launch() sets its own starting values for every row.
 */
#include "ShellServices.h"
#include "panel/CalendarPanel.h"
#include "panel/PanelController.h"
#include "panel/views/CalendarPanelView.h"
#include "preferences/AppSettings.h"
#include "shell/AppDelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

using namespace tembrel;

namespace {

// An absent key gives an invalid QVariant, whose text is empty. The callers compare texts, so a
// stored true matches whether it comes back as a bool or as "true".
QVariant didLaunchBefore() {
    return AppSettings::openStandardStore()->value(AppDelegate::didLaunchBeforeKey);
}

} // namespace

// Whether and when the panel opens by itself at launch.
class TestAppLaunch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // First, while the process has not made the panel yet.
    void firstShowCutsTheWindowToTheCard() {
        // Without a compositor the window is the card alone, cut to its shape, which must come
        // from the card's real size already at the very first show.
        CalendarPanel::setBackdropForTesting(BackdropSupport::opaque);
        // A pinned panel opens at launch whatever the launched-before key holds, so this test need
        // not set the key.
        AppSettings::shared().setIsPinned(true);
        test::ShellServices services;
        AppDelegate delegate(services.make());
        delegate.applicationDidFinishLaunching();
        PanelController& panel = PanelController::shared();
        QTRY_VERIFY(panel.isVisible());
        const CalendarPanel& window = *panel.panel();
        // Rounds outwards to whole pixels: a card from 10.5 to 310.5 becomes 10 to 311, so no part
        // of it is cut off.
        const QRect card = window.view()->cardRect().toAlignedRect();
        QCOMPARE(window.size(), card.size());
        // The view is shifted so that the card's corner meets the window's: a card at (20, 16) in
        // the view puts the view at (-20, -16).
        QCOMPARE(window.view()->pos(), -card.topLeft());
        QCOMPARE(window.mask().boundingRect(), QRect(QPoint(), card.size()));
        CalendarPanel::setBackdropForTesting(std::nullopt);
    }

    void launch_data() {
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("autoShow");
        QTest::addColumn<QVariant>("launchedBefore");
        QTest::addColumn<int>("delay"); // -1: the panel stays closed
        QTest::addColumn<QVariant>("launchedAfter");
        // An invalid value stands for a key that is not there.
        const QVariant unset;
        QTest::newRow("first launch") << false << true << unset << 500 << QVariant(true);
        QTest::newRow("second launch") << false << true << QVariant(true) << -1 << QVariant(true);
        // A foreign value does not read true.
        QTest::newRow("first launch, foreign flag")
            << false << true << QVariant("maybe") << 500 << QVariant(true);
        // The key stays unset when the panel is not shown, so a later launch with auto-show on
        // still counts as the first.
        QTest::newRow("first launch, no auto-show") << false << false << unset << -1 << unset;
        // Pinned rows open after 200 ms even without auto-show, and leave the key as they found
        // it.
        QTest::newRow("pinned, first launch") << true << true << unset << 200 << unset;
        QTest::newRow("pinned, later launch") << true << true << QVariant(true) << 200 << QVariant(true);
        QTest::newRow("pinned, no auto-show") << true << false << QVariant(false) << 200 << QVariant(false);
    }

    void launch() {
        QFETCH(bool, pinned);
        QFETCH(bool, autoShow);
        QFETCH(QVariant, launchedBefore);
        QFETCH(int, delay);
        QFETCH(QVariant, launchedAfter);
        AppSettings& settings = AppSettings::shared();
        settings.setIsPinned(pinned);
        settings.setAutoShowAtLaunch(autoShow);
        {
            const auto store = AppSettings::openStandardStore();
            if (launchedBefore.isValid())
                store->setValue(AppDelegate::didLaunchBeforeKey, launchedBefore);
            else
                store->remove(AppDelegate::didLaunchBeforeKey);
        }

        test::ShellServices services;
        AppDelegate delegate(services.make());
        // Started before the launch call, so the measured time cannot come out shorter than the
        // panel's real delay.
        QElapsedTimer sinceLaunch;
        sinceLaunch.start();
        delegate.applicationDidFinishLaunching();
        // The key is written at launch, before the panel shows.
        QCOMPARE(didLaunchBefore().toString(), launchedAfter.toString());
        PanelController& panel = PanelController::shared();
        QVERIFY(!panel.isVisible());
        if (delay < 0) {
            // Twice the longest delay in the table, so a panel that opened after 500 ms would be
            // noticed.
            QTest::qWait(1000);
            QVERIFY(!panel.isVisible());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(panel.isVisible(), 5000);
        // Only a lower bound: a slow machine may show the panel later.
        QCOMPARE_GE(sinceLaunch.elapsed(), delay);
        QCOMPARE(didLaunchBefore().toString(), launchedAfter.toString());
    }

    // Runs after every row too. A panel left open would fail the next row's check that it starts
    // closed.
    void cleanup() {
        PanelController& panel = PanelController::shared();
        AppSettings::shared().setIsPinned(false);
        panel.hide();
        QTRY_VERIFY(!panel.isVisible());
    }
};

QTEST_MAIN(TestAppLaunch)
#include "TestAppLaunch.moc"
