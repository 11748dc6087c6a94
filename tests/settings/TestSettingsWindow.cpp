/*
 * Tests the assembled settings window: its creation, tabs, focus order, themes, scrolling, closing
 * and the notice about failed saves. The slots share one window, held by a process-wide presenter,
 * as well as the shared settings and tab selection, so what one test changes is still there for
 * the next. Each window test therefore starts with presentedWindow(), which brings the window back
 * on the General tab, and tests that change the theme put it back to light. Order matters at both
 * ends: the creation test needs a presenter with no window yet, and the last test spoils the
 * settings file.
 */
#include "ManualClock.h"
#include "Pixels.h"
#include "TestData.h"
#include "design/LatinFont.h"
#include "design/SettingsPalette.h"
#include "preferences/AppSettings.h"
#include "settings/GeneralPaneView.h"
#include "settings/SettingsCloseButton.h"
#include "settings/SettingsColors.h"
#include "settings/SettingsDateFormatCell.h"
#include "settings/SettingsDateFormatGrid.h"
#include "settings/SettingsOverlayScrollBar.h"
#include "settings/SettingsSwitch.h"
#include "settings/SettingsTab.h"
#include "settings/SettingsTabBar.h"
#include "settings/SettingsTabButton.h"
#include "settings/SettingsText.h"
#include "settings/SettingsTitlebar.h"
#include "settings/SettingsView.h"
#include "settings/SettingsWindow.h"
#include "settings/SettingsWindowPresenter.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace tembrel;
using test::pixel;

namespace {

// Presents first, since the presenter has no window before that, and then waits until it is
// exposed so that clicks and grabs work. Returns null when the window is missing, has another type
// or is not exposed in time. The presenter keeps the window; callers only borrow it.
SettingsWindow* presentedWindow() {
    SettingsWindowPresenter::shared().present();
    auto* window = qobject_cast<SettingsWindow*>(SettingsWindowPresenter::shared().settingsWindow());
    // Offscreen windows are never "active"; exposure is what matters here.
    return window != nullptr && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

// The tab's value is used directly as an index, so the tab bar has to hold its buttons in the
// order of those values.
SettingsTabButton* tabButton(SettingsWindow* window, SettingsTab tab) {
    return window->view()->tabBar()->buttons()[static_cast<int>(SettingsTab::Value(tab))];
}

// Relies on the page stack using the same indexes as the tab bar. The result is null if the page
// is not a scroll area.
QScrollBar* scrollBarOf(SettingsWindow* window, SettingsTab tab) {
    const auto* page =
        qobject_cast<QScrollArea*>(window->view()->pages()->widget(int(SettingsTab::Value(tab))));
    return page ? page->verticalScrollBar() : nullptr;
}

// The focus ring: the accent at half opacity over the window's background.
QColor ringColor(const SettingsColors& colors) {
    // Averaging each channel is the same as painting at half opacity. Integer division rounds
    // down, so 200 over 101 gives 150.
    const auto mix = [](int over, int under) { return (over + under) / 2; };
    return QColor(mix(colors.accent.red(), colors.background.red()),
                  mix(colors.accent.green(), colors.background.green()),
                  mix(colors.accent.blue(), colors.background.blue()));
}

} // namespace

// The settings are a reference to the process-wide object, so a change made in one slot is seen by
// the open window at once and lasts into later slots.
class TestSettingsWindow : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2026, 9, 8).addingSeconds(10 * 3600)};
    AppSettings& m_settings = AppSettings::shared();

private Q_SLOTS:
    // Fixes the shared settings before a window exists. Several tests compare with light colours
    // without setting the theme themselves, so they depend on this and on the others restoring it.
    void initTestCase() {
        QVERIFY(LatinFont::registerBundledFace());
        m_settings.setThemeMode(AppThemeMode::light);
        m_settings.setDateFormat(MenuBarDateFormat::monthDay);
    }

    void tabsAreKnownByTheirExactChineseNames() {
        QCOMPARE(SettingsTab::fromRawValue(u"外观"), std::optional<SettingsTab>(SettingsTab::appearance));
        // The case name and a title with a leading space both give nullopt: the lookup neither
        // accepts identifiers nor trims its input.
        QCOMPARE(SettingsTab::fromRawValue(u"appearance"), std::nullopt);
        QCOMPARE(SettingsTab::fromRawValue(u" 通用"), std::nullopt);
        QStringList titles;
        // The comparison below covers the order as well as the names, so reordering the cases
        // fails here.
        for (const SettingsTab tab : SettingsTab::allCases()) {
            titles.append(tab.title());
        }
        QCOMPARE(titles,
                 QStringList({QStringLiteral("通用"), QStringLiteral("外观"), QStringLiteral("纪念日"),
                              QStringLiteral("日程"), QStringLiteral("关于")}));
        QCOMPARE(SettingsTab(SettingsTab::general).glyph(), LucideGlyph(LucideGlyph::slidersHorizontal));
        QCOMPARE(SettingsTab(SettingsTab::appearance).glyph(), LucideGlyph(LucideGlyph::brush));
        QCOMPARE(SettingsTab(SettingsTab::anniversaries).glyph(), LucideGlyph(LucideGlyph::cake));
        QCOMPARE(SettingsTab(SettingsTab::calendars).glyph(), LucideGlyph(LucideGlyph::calendar));
        QCOMPARE(SettingsTab(SettingsTab::about).glyph(), LucideGlyph(LucideGlyph::info));
    }

    void presentCreatesTheWindowOnceAndOpensOnGeneral() {
        // Holds only while no earlier slot has presented the window, so a test that calls
        // presentedWindow() must not be placed above this one.
        QCOMPARE(SettingsWindowPresenter::shared().settingsWindow(), nullptr);
        // The spy has to be connected before the first present, or the single creation signal
        // would be missed.
        QSignalSpy created(&SettingsWindowPresenter::shared(), &SettingsWindowPresenter::windowCreated);
        SettingsWindow* window = presentedWindow();
        QVERIFY(window);
        QCOMPARE(created.size(), 1);
        QCOMPARE(created.first().first().value<QWidget*>(), window);
        QVERIFY(window->isVisible());
        // Later tests sample fixed points such as x 399 and y 539, which assume this size.
        QCOMPARE(window->size(), QSize(400, 540));
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window->windowTitle(), QStringLiteral("通用 — tembrel 设置"));
        QVERIFY(window->view()->pane(SettingsTab::general)->isVisible());
        // The focus starts on the first tab, with no ring until the keyboard moves it.
        QCOMPARE(window->focusWidget(), tabButton(window, SettingsTab::general));
        QVERIFY(!tabButton(window, SettingsTab::general)->showsFocusRing());

        // Moves away from General before closing, so that reopening has a selection to reset;
        // otherwise the check further down would pass without proving anything.
        QTest::mouseClick(tabButton(window, SettingsTab::about), Qt::LeftButton);
        QCOMPARE(SettingsTabState::shared().selection(), SettingsTab(SettingsTab::about));
        // Closing hides the window without destroying it, which is why the pointer can still be
        // used and compared afterwards.
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(presentedWindow(), window); // the same window, not a new one
        QVERIFY(window->isVisible());
        QCOMPARE(SettingsTabState::shared().selection(), SettingsTab(SettingsTab::general));
        QVERIFY(window->view()->pane(SettingsTab::general)->isVisible());
        QVERIFY(!window->view()->pane(SettingsTab::about)->isVisible());
        // Still one signal after two presents, so the second one reused the window.
        QCOMPARE(created.size(), 1);
    }

    void tabsSwapThePaneAndTheTitles() {
        SettingsWindow* window = presentedWindow();
        QTest::mouseClick(tabButton(window, SettingsTab::appearance), Qt::LeftButton);
        // The titlebar text and the panes change within the click, so they are compared directly;
        // the window title is polled because it comes later.
        QCOMPARE(window->view()->titlebar()->title()->text(), QStringLiteral("外观"));
        QVERIFY(window->view()->pane(SettingsTab::appearance)->isVisible());
        QVERIFY(!window->view()->pane(SettingsTab::general)->isVisible());
        // What taskbars show names the application too, one event-loop turn later.
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("外观 — tembrel 设置"));
        QAccessibleInterface* title =
            QAccessible::queryAccessibleInterface(window->view()->titlebar()->title());
        QCOMPARE(title->role(), QAccessible::Heading);
        QCOMPARE(title->text(QAccessible::Name), QStringLiteral("外观"));
    }

    void tabButtonsAreNamedSelectableAndReachedByKeyboard() {
        SettingsWindow* window = presentedWindow();
        QStringList names;
        for (SettingsTabButton* button : window->view()->tabBar()->buttons()) {
            names.append(button->objectName());
            // Five buttons of 76 make 380, which fits the window's width of 400.
            QCOMPARE(button->size(), QSize(76, 46));
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(face->role(), QAccessible::PageTab);
            QCOMPARE(face->text(QAccessible::Name), button->tab().title());
            // An earlier test leaves another tab selected, so this also relies on presenting to go
            // back to General even when the window is already open.
            QCOMPARE(face->state().selected, button->tab() == SettingsTab::general);
        }
        QCOMPARE(names,
                 QStringList({QStringLiteral("settings-tab-通用"), QStringLiteral("settings-tab-外观"),
                              QStringLiteral("settings-tab-纪念日"), QStringLiteral("settings-tab-日程"),
                              QStringLiteral("settings-tab-关于")}));
        SettingsTabButton* about = tabButton(window, SettingsTab::about);
        // The button is focused directly, because this test is about Space selecting the focused
        // tab; the path that Tab takes is checked separately.
        about->setFocus(Qt::TabFocusReason);
        QTest::keyClick(about, Qt::Key_Space);
        QCOMPARE(SettingsTabState::shared().selection(), SettingsTab(SettingsTab::about));
        QVERIFY(QAccessible::queryAccessibleInterface(about)->state().selected);
    }

    void tabGoesFromTheTabsThroughThePaneToCloseWithNoHiddenStop() {
        SettingsWindow* window = presentedWindow();
        SettingsView* view = window->view();
        tabButton(window, SettingsTab::general)->setFocus(Qt::OtherFocusReason);

        // Starts with the second tab because the focus already sits on the first. The list ends
        // with the first tab again, so it describes one full loop.
        QList<QWidget*> expected{
            tabButton(window, SettingsTab::appearance), tabButton(window, SettingsTab::anniversaries),
            tabButton(window, SettingsTab::calendars), tabButton(window, SettingsTab::about)};
        auto* general = qobject_cast<GeneralPaneView*>(view->pane(SettingsTab::general));
        // Every cell of the format grid is a stop of its own, visited in the order of cells().
        for (SettingsDateFormatCell* cell : general->formatGrid()->cells())
            expected.append(cell);
        expected << general->weekdaySwitch() << general->autoShowSwitch() << general->loginSwitch()
                 << view->titlebar()->closeButton() << tabButton(window, SettingsTab::general);
        QList<QWidget*> visited;
        // There are as many key presses as expected stops. An extra hidden stop or a missing one
        // shifts everything after it, and the lists differ.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // Each press goes to whichever widget holds the focus by then, as it would for a user.
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
            visited.append(window->focusWidget());
        }
        QCOMPARE(visited, expected);
        // Backtab from the first tab wraps to the close control.
        QTest::keyClick(window->focusWidget(), Qt::Key_Backtab);
        QCOMPARE(window->focusWidget(), view->titlebar()->closeButton());
    }

    void aFocusRingShowsOnlyAfterTheKeyboardMovedTheFocus() {
        SettingsWindow* window = presentedWindow();
        SettingsCloseButton* close = window->view()->titlebar()->closeButton();
        const QColor ring = ringColor(SettingsColors(ColorScheme::light));
        // A program moving the focus (as the window does when it opens) shows no ring.
        tabButton(window, SettingsTab::general)->setFocus(Qt::OtherFocusReason);
        close->setFocus(Qt::OtherFocusReason);
        QCOMPARE(window->focusWidget(), close);
        QVERIFY(!close->showsFocusRing());
        // Asking the control and counting ring-coloured pixels are separate checks: the first
        // covers its state, the second what it really paints.
        QCOMPARE(test::countPixels(close->grab().toImage(), ring, 12), 0);
        // Backtab from the first tab reaches the close control: now it shows.
        tabButton(window, SettingsTab::general)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window->focusWidget(), Qt::Key_Backtab);
        QCOMPARE(window->focusWidget(), close);
        QVERIFY(close->showsFocusRing());
        QVERIFY(test::countPixels(close->grab().toImage(), ring, 12) > 20);
        // A window that comes back keeps the ring where the keyboard left it.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(close, &away);
        QCoreApplication::sendEvent(close, &back);
        QVERIFY(close->showsFocusRing());
        // A click elsewhere does not move the focus to a tab (they take the focus by Tab only).
        QTest::mouseClick(tabButton(window, SettingsTab::appearance), Qt::LeftButton);
        QCOMPARE(window->focusWidget(), close);
    }

    void darkThemeTurnsTheWholeWindowDark() {
        SettingsWindow* window = presentedWindow();
        m_settings.setThemeMode(AppThemeMode::dark);
        // The content follows at once, the window's own background one turn later.
        QCOMPARE(settingsColorScheme(window->view()->pane(SettingsTab::general)), ColorScheme::dark);
        QCOMPARE(settingsColors(window->view()->tabBar()).textPrimary, QColor(0xED, 0xED, 0xE9));
        QTRY_COMPARE(window->palette().color(QPalette::Window), QColor(0x1E, 0x1E, 0x1C));
        // Grabbed only after the polled palette check, since an earlier picture could still show
        // the light background.
        const QImage image = window->grab().toImage();
        // A point near the lower left corner, which shows the bare window background.
        QCOMPARE(pixel(image, QPointF(5, 530)), QColor(0x1E, 0x1E, 0x1C));
        m_settings.setThemeMode(AppThemeMode::light);
        QCOMPARE(settingsColorScheme(window->view()), ColorScheme::light);
        // Waits for the window's own background as well, so that the next test does not start
        // halfway through the change.
        QTRY_COMPARE(window->palette().color(QPalette::Window), QColor(0xFA, 0xFA, 0xF8));
    }

    void ctrlWEscAndTheCloseControlOnlyHideTheWindow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // The close control has no row here; it is clicked within the test itself, once for each
        // key.
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
    }

    // Each row hides the window twice, by key and by the close control, and presents it again
    // after each, so the next row starts with it open. The pointer has to stay the same
    // throughout.
    void ctrlWEscAndTheCloseControlOnlyHideTheWindow() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        SettingsWindow* window = presentedWindow();
        // Wherever the focus is.
        tabButton(window, SettingsTab::appearance)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->focusWidget(), Qt::Key(key), modifiers);
        QVERIFY(!window->isVisible());
        QCOMPARE(SettingsWindowPresenter::shared().settingsWindow(), window);
        // The result is not needed: the line above has shown that the presenter still holds this
        // window.
        presentedWindow();
        SettingsCloseButton* close = window->view()->titlebar()->closeButton();
        QCOMPARE(QAccessible::queryAccessibleInterface(close)->text(QAccessible::Name),
                 QStringLiteral("关闭"));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(presentedWindow(), window);
    }

    void eachPaneScrollsByItsOwnLengthAndOpensAtItsTop() {
        SettingsWindow* window = presentedWindow();
        SettingsTabState& tabs = SettingsTabState::shared();
        tabs.setSelection(SettingsTab::general);
        QScrollBar* general = scrollBarOf(window, SettingsTab::general);
        QVERIFY(general);
        // The General pane is taller than the window; the others fit, whatever General's length.
        QTRY_VERIFY(general->maximum() > 0);
        // Scrolls to the end so that the final check for 0 can only pass if returning to the tab
        // moves the pane back to its top.
        general->setValue(general->maximum());
        for (const SettingsTab tab : {SettingsTab::appearance, SettingsTab::about}) {
            tabs.setSelection(tab);
            QCOMPARE(window->view()->pages()->currentIndex(), int(SettingsTab::Value(tab)));
            QTRY_COMPARE(scrollBarOf(window, tab)->maximum(), 0);
        }
        tabs.setSelection(SettingsTab::general);
        // Compared without polling, so the jump to the top has to be part of the tab change itself
        // and not visible as a later move.
        QCOMPARE(general->value(), 0);
    }

    void aLongPaneScrollsWithAThinBarOverItsMarginNotTheStockOne() {
        SettingsWindow* window = presentedWindow();
        SettingsTabState& tabs = SettingsTabState::shared();
        // Looks for the overlay bar beneath the page of the given tab and yields null if that page
        // has none.
        const auto overlayOf = [window](SettingsTab tab) {
            return window->view()
                ->pages()
                ->widget(int(SettingsTab::Value(tab)))
                ->findChild<SettingsOverlayScrollBar*>();
        };
        tabs.setSelection(SettingsTab::general);
        QTRY_VERIFY(scrollBarOf(window, SettingsTab::general)->maximum() > 0);
        QVERIFY(!scrollBarOf(window, SettingsTab::general)->isVisible());
        SettingsOverlayScrollBar* bar = overlayOf(SettingsTab::general);
        QVERIFY(bar && bar->isVisible());
        // In the right margin, clear of the controls, which keep the width of a pane that fits.
        const QRect inWindow(bar->mapTo(window, QPoint(0, 0)), bar->size());
        QVERIFY(inWindow.left() >= 400 - 28);
        // 400 less a margin of 28 on each side is 344. The Appearance pane, which does not scroll,
        // has the same width below, so the bar takes no room from the layout.
        QCOMPARE(window->view()->pane(SettingsTab::general)->width(), 344);
        const QImage shot = window->grab().toImage();
        // Counting pixels over the whole crop finds the thumb without having to know where along
        // the bar it is.
        QVERIFY(test::countPixels(shot.copy(inWindow), SettingsColors(ColorScheme::light).textSecondary, 60) >
                40);
        tabs.setSelection(SettingsTab::appearance);
        QTRY_VERIFY(!overlayOf(SettingsTab::appearance)->isVisible());
        QCOMPARE(window->view()->pane(SettingsTab::appearance)->width(), 344);
        tabs.setSelection(SettingsTab::general);
    }

    void withoutACompositorTheWindowHasAnEdge() {
        SettingsWindow* window = presentedWindow();
        QVERIFY(window->drawsEdge()); // offscreen nothing composites
        for (const AppThemeMode mode :
             {AppThemeMode(AppThemeMode::light), AppThemeMode(AppThemeMode::dark)}) {
            m_settings.setThemeMode(mode);
            // The window's own background follows a theme change one event-loop turn later, so the
            // loop has to run before the grab.
            QCoreApplication::processEvents();
            const SettingsColors colors(mode.resolvedColorScheme());
            const QImage image = window->grab().toImage();
            // In a window of 400 by 540 the outermost pixels are x 0 and 399 and y 0 and 539. The
            // check at x 1 then shows that the edge is one pixel thick.
            for (const QPointF edge :
                 {QPointF(0, 300), QPointF(399, 300), QPointF(200, 0), QPointF(200, 539)})
                QCOMPARE(pixel(image, edge), colors.windowEdge);
            QCOMPARE(pixel(image, QPointF(1, 300)), colors.background);
        }
        m_settings.setThemeMode(AppThemeMode::light);
    }

    void everyPaneRendersInBothThemes() {
        SettingsWindow* window = presentedWindow();
        // The pictures are saved for a person to look at. The checks read the image in memory and
        // do not depend on the files.
        const QDir shots(test::freshTestFolder(QStringLiteral("shots")));
        for (const AppThemeMode mode :
             {AppThemeMode(AppThemeMode::light), AppThemeMode(AppThemeMode::dark)}) {
            m_settings.setThemeMode(mode);
            const SettingsColors colors(mode.resolvedColorScheme());
            for (const SettingsTab tab : SettingsTab::allCases()) {
                SettingsTabState::shared().setSelection(tab);
                // Lets both the new theme and the new pane settle; without it the grab could still
                // show the previous background.
                QCoreApplication::processEvents();
                const QImage image = window->grab().toImage();
                image.save(shots.filePath(QStringLiteral("settings-%1-%2.png")
                                              .arg(SettingsTab::Value(tab))
                                              .arg(mode == AppThemeMode::dark ? "dark" : "light")));
                QCOMPARE(pixel(image, QPointF(3, 3)), colors.background);
                // The hairline under the tab bar, across the full width.
                QCOMPARE(pixel(image, QPointF(2, 28 + 56)), colors.border);
                QCOMPARE(pixel(image, QPointF(398, 28 + 56)), colors.border);
                // The selected tab's tile, beside its icon.
                const QRect selected = tabButton(window, tab)->geometry().translated(0, 28);
                QCOMPARE(pixel(image, QPointF(selected.left() + 6, selected.top() + 6)), colors.surfaceDim);
                // Accent (selected tab icon and, on General and Appearance, a selected tile) and text.
                QVERIFY(test::countPixels(image, colors.accent, 0) > 10);
                QVERIFY(test::countPixels(image, colors.textPrimary, 0) > 50);
            }
        }
        m_settings.setThemeMode(AppThemeMode::light);
    }

    // Last: the settings file stays unusable for the rest of the process.
    void aSettingsFileThatCannotSaveIsNamedAboveThePane() {
        SettingsWindow* window = presentedWindow();
        // Searches the window anew on each call, so it gives the notices as they are at that
        // moment. isVisibleTo() leaves out texts that are hidden within the window, such as those
        // on other tabs.
        const auto notices = [window] {
            QStringList shown;
            for (const SettingsText* text : window->findChildren<SettingsText*>()) {
                if (text->isVisibleTo(window) && text->text().startsWith(QStringLiteral("设置无法保存：")))
                    shown.append(text->text());
            }
            return shown;
        };
        // With no notice beforehand, the one found at the end must come from the failed save.
        QCOMPARE(notices(), QStringList());
        const QString path = AppSettings::openStandardStore()->fileName();
        // Needs the file to exist, which the settings written by earlier slots or by initTestCase
        // have to ensure. A folder of the same name then takes its place, so nothing can be
        // written there.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        // Changing a setting sets off the save that fails. The notice is read without running the
        // event loop, so it has to appear within this call, with the home folder shortened to a
        // tilde.
        m_settings.setShowWeekday(true);
        QCOMPARE(notices(),
                 QStringList{QStringLiteral("设置无法保存：~/config/tembrel/tembrel.conf 是文件夹")});
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "TestSettingsWindow.moc"
